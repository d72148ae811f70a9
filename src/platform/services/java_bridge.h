#pragma once
// The bridge to the Android Java runtime: classes by name, new objects, static fields, and method
// calls with text or object arguments. Only the Android front end has a real one; elsewhere the
// game sees no bridge at all (Services::Bridge() is null).

#include <string>
#include <variant>
#include <vector>

namespace tiptoe {

// A Java object or class held by the bridge; id 0 is null.
struct JavaRef {
  int id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const JavaRef&) const = default;
};

using JavaValue = std::variant<std::monostate, std::string, JavaRef>;

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;
  // The class of that fully qualified name ("android.content.Intent"); null when there is none.
  virtual JavaRef FindClass(const std::string& className) = 0;
  // A new object of the class, made with the constructor that takes `args`.
  virtual JavaRef NewObject(JavaRef javaClass, const std::vector<JavaValue>& args) = 0;
  virtual JavaValue GetStatic(JavaRef javaClass, const std::string& field) = 0;
  virtual JavaValue Call(JavaRef object, const std::string& method, const std::vector<JavaValue>& args) = 0;
  virtual JavaValue CallStatic(JavaRef javaClass, const std::string& method, const std::vector<JavaValue>& args) = 0;
};

}  // namespace tiptoe
