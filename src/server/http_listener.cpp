/*
 * Puts the Api behind an httplib server. Each routed request is copied into an ApiRequest, passed
 * to Api::Handle on a pool thread, and the ApiResponse is copied back into the library's response.
 * The constructor installs the pool, limits, routes and failure handlers before anything listens.
 * Bind has to succeed before Serve, which accepts on the socket Bind opened.
 */
#include "server/http_listener.h"

#include <httplib.h>

namespace tiptoe::server {

namespace {

ApiRequest ToApiRequest(const httplib::Request& request) {
  ApiRequest out;
  out.method = request.method;
  out.path = request.path;
  for (const auto& [name, value] : request.params) out.query.emplace(name, value);
  out.authorization = request.get_header_value("Authorization");
  out.body = request.body;
  out.client = request.remote_addr;
  return out;
}

void Answer(const ApiResponse& answer, httplib::Response& response) {
  response.status = answer.status;
  for (const auto& [name, value] : answer.headers) response.set_header(name, value);
  response.set_content(answer.body, "application/json");
}

}  // namespace

HttpListener::HttpListener(Api& api, ListenerOptions options)
    : api_(api), options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
  int threads = options_.threads > 0 ? options_.threads : 1;
  // The library calls this factory when listening starts and takes ownership of the pool, hence
  // the bare new. The count is captured by value because the constructor's local is gone by then.
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  server_->set_payload_max_length(options_.maxBodyBytes);
  server_->set_tcp_nodelay(true);  // small answers go out at once instead of waiting on the ack
  server_->set_read_timeout(options_.ioTimeoutSeconds, 0);
  server_->set_write_timeout(options_.ioTimeoutSeconds, 0);
  auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    Answer(api_.Handle(ToApiRequest(request)), response);
  };
  // The pattern matches every path, so unknown paths also reach the Api, which picks the answer.
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  server_->Put(".*", handle);
  server_->Patch(".*", handle);
  server_->Delete(".*", handle);
  server_->Options(".*", handle);
  // What the HTTP library refuses by itself (an oversized body, a malformed request line) still
  // answers in the API's own form.
  server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    // This handler also runs for error statuses the Api chose itself; those already have a body,
    // which must not be replaced.
    if (!response.body.empty()) return;
    bool tooLarge = response.status == 413;
    Answer(ErrorResponse(response.status, tooLarge ? "payload_too_large" : "bad_request",
                         tooLarge ? "the body is too large" : "the request could not be read"),
           response);
  });
  server_->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    Answer(ErrorResponse(500, "internal", "the server could not answer this request"), response);
  });
}

HttpListener::~HttpListener() { Stop(); }

int HttpListener::Bind() {
  if (options_.port == 0) return server_->bind_to_any_port(options_.host);
  // The library reports only success here, so the requested port is returned to match the port 0
  // case.
  return server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
}

bool HttpListener::Serve() { return server_->listen_after_bind(); }

void HttpListener::Stop() { server_->stop(); }

}  // namespace tiptoe::server
