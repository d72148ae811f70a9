/*
 * Plays a parsed script against the real game, one command after another, until the script ends or
 * a command fails. Runner's loop looks each command up in a table of handlers, and a handler
 * returns an empty Outcome for success or a Failure whose text the loop completes with file, line
 * and command name. Handlers share the current GameRun, the set-up gathered before the first
 * start, and a cursor into the run's log. Commands that take time step the run frame by frame, so
 * the game moves only while a command asks for it. When a run ends its prefs are saved and its
 * recording kept, so that the next start, or a failure, still has them.
 */
#include "testing/scenario_runner.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/storage/prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "testing/field_reader.h"
#include "testing/game_run.h"
#include "testing/key_names.h"
#include "testing/object_lookup.h"
#include "testing/player_pilot.h"
#include "testing/script_tokens.h"
#include "testing/state_hash.h"
#include "testing/ui_hands.h"

namespace tiptoe {
namespace {

constexpr double kDefaultTimeout = 10.0;

// A failed command: what it expected and what it found.
struct Failure {
  // Only the "expected …, found …" part; Run puts the file, line and command name in front.
  std::string text;
};
using Outcome = std::optional<Failure>;

// Returns a filled Outcome, which means failure; handlers return an empty one for success.
Outcome Expected(const std::string& expected, const std::string& found) {
  return Failure{"expected " + expected + ", found " + found};
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Plays one script once and holds at most one run at a time; a second `start` replaces the first
// run but keeps the same data directory.
class Runner {
 public:
  // The data directory is settled here, once for the whole script, so that what one run stores is
  // there for the next `start`.
  Runner(const Script& script, const ScenarioOptions& options) : script_(script), options_(options) {
    if (options.dataDir.empty()) {
      scratch_ = std::make_unique<TemporaryDirectory>();
      dataDir_ = scratch_->path();
    } else {
      dataDir_ = options.dataDir;
    }
  }
  // The body runs before the members are destroyed, so the last run's prefs are saved while the
  // scratch directory still exists.
  ~Runner() { EndRun(); }

  ScenarioResult Run() {
    ScenarioResult result;
    for (const ScriptCommand& c : script_.commands) {
      // until-log looks at what the previous command logged, and on from there.
      const std::size_t logged = run_ ? run_->log().Lines().size() : 0;
      // Say 12 lines were logged before a click and the click adds three: the search starts at
      // index 12 and sees them. If an earlier until-log already matched index 13, the cursor
      // stands at 14 and max keeps it there, so one line never satisfies two waits.
      if (c.name == "until-log") logCursor_ = std::max(logCursor_, previousLogged_);
      Outcome failed = Execute(c);
      // A start replaces the log, so a count taken from the old run would mean nothing; 0 lets the
      // next until-log see what was logged during the start itself.
      previousLogged_ = c.name == "start" ? 0 : logged;
      if (failed) {
        result.failure = script_.file + ":" + std::to_string(c.line) + ": " + c.name + ": " + failed->text;
        SaveRecording();
        return result;
      }
      ++result.commands;
    }
    // Saved while the run is still alive, as is the hash below. A script that never starts a game
    // passes with a finalHash of 0.
    SaveRecording();
    if (run_) result.finalHash = HashGameState();
    result.passed = true;
    return result;
  }

 private:

  Outcome Execute(const ScriptCommand& c) {
    // The names must match the command table in scenario_script.cpp: a name that passes the reader
    // but is absent here makes at() throw. A new command needs an entry in both.
    static const std::map<std::string, Outcome (Runner::*)(const ScriptCommand&), std::less<>> handlers = {
        {"start", &Runner::Start},         {"level", &Runner::Level},
        {"pref", &Runner::Pref},           {"setting", &Runner::Setting},
        {"frames", &Runner::Frames},       {"wait", &Runner::Wait},
        {"wait-real", &Runner::WaitReal},  {"until-log", &Runner::UntilLog},
        {"until-active", &Runner::UntilActive}, {"until-scene", &Runner::UntilScene},
        {"until", &Runner::UntilField},
        {"click", &Runner::Click},         {"type", &Runner::Type},
        {"key", &Runner::KeyCommand},      {"hold", &Runner::Hold},
        {"pointer", &Runner::PointerCommand}, {"look-at", &Runner::LookAt},
        {"walk-to", &Runner::WalkTo},      {"expect-log", &Runner::ExpectLog},
        {"expect-no-log", &Runner::ExpectNoLog}, {"expect-active", &Runner::ExpectActive},
        {"expect-text", &Runner::ExpectText}, {"expect-scene", &Runner::ExpectScene},
        {"expect-pref", &Runner::ExpectPref}, {"expect-time-scale", &Runner::ExpectTimeScale},
        {"expect", &Runner::ExpectField},
    };
    const bool setUp = c.name == "start" || c.name == "pref" || c.name == "setting" || c.name == "level";
    // The handlers outside the set-up group use run_ without testing it, so this check has to come
    // before the dispatch.
    if (!run_ && !setUp) return Failure{"no game is running yet: start a scene first"};
    return (this->*handlers.at(c.name))(c);
  }

  // --- Set-up
  Outcome Start(const ScriptCommand& c) {
    // The old run is closed first, which saves its prefs before the new one boots on the same
    // directory. If the boot then fails, run_ is empty and SaveRecording falls back on the
    // recording of the run just closed.
    EndRun();
    setup_.scene = c.args[0];
    auto started = GameRun::Start(setup_, dataDir_, options_.echoLog);
    if (!started) return Failure{started.error()};
    run_ = std::move(*started);
    logCursor_ = previousLogged_ = 0;
    setup_ = RunSetup{};  // a later start begins from the stored state alone
    return {};
  }
  // Before the first start the level goes into the set-up, where a later `level` replaces an
  // earlier one; afterwards it is applied to the running game at once.
  Outcome Level(const ScriptCommand& c) {
    const int level = static_cast<int>(*ParseNumber(c.args[0]));
    if (!run_) setup_.level = level;
    else run_->SelectLevel(level);
    return {};
  }
  // In a running game a value that reads as an integer is stored as one and anything else as a
  // string. Before a start both words go into the set-up as text.
  Outcome Pref(const ScriptCommand& c) {
    if (!run_) setup_.prefs.emplace_back(c.args[0], c.args[1]);
    else if (auto n = ParseInteger(c.args[1])) Prefs::SetInt(c.args[0], static_cast<int>(*n));
    else Prefs::SetString(c.args[0], c.args[1]);
    return {};
  }
  // Once a start has succeeded, run_ stays set for the rest of the script, so settings can only
  // come before the first start.
  Outcome Setting(const ScriptCommand& c) {
    if (run_) return Failure{"settings are read when the game starts: put 'setting' before 'start'"};
    setup_.settings.emplace_back(c.args[0], c.args[1]);
    return {};
  }

  // --- Time
  Outcome Frames(const ScriptCommand& c) {
    for (int i = 0, n = static_cast<int>(*ParseNumber(c.args[0])); i < n; ++i) run_->Frame();
    return {};
  }
  Outcome Wait(const ScriptCommand& c) {
    // Scaled time stops while the game is paused: give up after a long real wait instead of hanging.
    const double until = run_->gameTime() + *ParseNumber(c.args[0]);
    // The limit is in unscaled time: `wait 2` gives up after 2 * 10 + 30 = 50 real seconds. A time
    // scale of 0.1 or more therefore still gets through.
    const double giveUp = run_->realTime() + *ParseNumber(c.args[0]) * 10 + 30;
    // The tiny margin absorbs rounding in the summed frame times; without it `wait 1` could run a
    // 61st frame because 60 steps added up to a hair under one second.
    while (run_->gameTime() + 1e-9 < until) {
      if (run_->realTime() > giveUp) return Expected("game time to pass", "it stopped (time scale " + Number(run_->engine().time().timeScale) + ")");
      run_->Frame();
    }
    return {};
  }
  Outcome WaitReal(const ScriptCommand& c) {
    const double until = run_->realTime() + *ParseNumber(c.args[0]);
    while (run_->realTime() + 1e-9 < until) run_->Frame();
    return {};
  }
  // Shared by the until- commands. The condition is tested before any frame runs, so one that
  // already holds costs no time, and a timeout of 0 still gives it one look. It is also tested
  // after the last frame, before the timeout is.
  Outcome Until(const ScriptCommand& c, const std::function<bool()>& done, const std::function<Outcome()>& timedOut) {
    const double timeout = Timeout(c);
    const double until = run_->realTime() + timeout;
    while (!done()) {
      if (run_->realTime() >= until) return timedOut();
      run_->Frame();
    }
    return {};
  }
  Outcome UntilLog(const ScriptCommand& c) {
    const std::string& text = c.args[0];
    return Until(
        c,
        [&] {
          const auto& lines = run_->log().Lines();
          // The cursor is kept between polls, so each frame only the new lines are searched. Lines
          // passed over are gone for later waits too: if the log reads B, A, then waiting for A
          // and afterwards for B needs a new B.
          for (; logCursor_ < lines.size(); ++logCursor_) {
            if (lines[logCursor_].text.find(text) != std::string::npos) {
              // Steps past the match, so that the next until-log can still find another line
              // logged in the same frame.
              ++logCursor_;
              return true;
            }
          }
          return false;
        },
        [&] { return Expected("a log line with " + Quoted(text), "none in " + Seconds(c) + " (last: " + LastLog() + ")"); });
  }
  Outcome UntilActive(const ScriptCommand& c) {
    return Until(
        c,
        [&] {
          // Looked up afresh on each poll, because the object may appear, or be replaced, while
          // frames run. A failed lookup just means "not yet" and becomes the error only at the
          // timeout.
          LookupResult found = LookUpObject(c.args[0]);
          return found.object && found.object->activeInHierarchy();
        },
        [&]() -> Outcome {
          LookupResult found = LookUpObject(c.args[0]);
          if (!found.object) return Failure{found.error};
          return Expected("'" + c.args[0] + "' active within " + Seconds(c), "it inactive");
        });
  }
  Outcome UntilField(const ScriptCommand& c) {
    // Both lambdas refer to this: Until calls the condition right before it times out, so the
    // message shows the value that was last compared.
    FieldReading reading;
    return Until(
        c,
        [&] {
          reading = ReadGameField(c.args[0]);
          return reading.ok && FieldValueMatches(reading.value, c.args[1]);
        },
        [&]() -> Outcome {
          if (!reading.ok) return Failure{reading.error};
          return Expected(c.args[0] + " " + c.args[1] + " within " + Seconds(c), c.args[0] + " " + reading.value);
        });
  }
  Outcome UntilScene(const ScriptCommand& c) {
    return Until(
        c, [&] { return run_->sceneName() == c.args[0]; },
        [&] { return Expected("scene " + c.args[0] + " within " + Seconds(c), "scene " + run_->sceneName()); });
  }

  // --- Input
  Outcome Click(const ScriptCommand& c) {
    LookupResult found = LookUpObject(c.args[0]);
    if (!found.object) return Failure{found.error};
    // An empty answer means the press went through; otherwise the text says what stood in the way
    // and becomes the "found" part.
    std::string blocked = ClickObject(*run_, *found.object);
    if (blocked.empty()) return {};
    return Expected("to press '" + found.object->Path() + "'", blocked);
  }
  Outcome Type(const ScriptCommand& c) {
    run_->Text(c.args[0]);
    // The frame lets the game take in the text before the next command looks at the result.
    run_->Frame();
    return {};
  }
  Outcome KeyCommand(const ScriptCommand& c) {
    auto key = ParseKeyName(c.args[0]);
    if (!key) return Expected("a key name (W, Space, Escape, Enter, 5, UpArrow…)", "'" + c.args[0] + "'");
    // The key stays in this state until another command changes it, so `key W down` followed by
    // `wait 2` keeps W pressed throughout.
    run_->KeyState(*key, c.args[1] == "down");
    run_->Frame();
    return {};
  }
  Outcome Hold(const ScriptCommand& c) {
    auto key = ParseKeyName(c.args[0]);
    if (!key) return Expected("a key name (W, Space, Escape, Enter, 5, UpArrow…)", "'" + c.args[0] + "'");
    run_->KeyState(*key, true);
    const double until = run_->realTime() + *ParseNumber(c.args[1]);
    // The loop tests at the end so that even `hold E 0` runs one frame with the key down. `hold W
    // 0.5` gives 30 such frames, and the extra frame after the release lets the game see the key
    // go up.
    do run_->Frame();
    while (run_->realTime() + 1e-9 < until);
    run_->KeyState(*key, false);
    run_->Frame();
    return {};
  }
  Outcome PointerCommand(const ScriptCommand& c) {
    Vector2 at = run_->pointer();
    // A pointer at (0, 0) is taken as not placed yet and moved to the middle, (960, 540) on a 1920
    // by 1080 screen. Any other position is kept, so a press lands where the pointer last was.
    if (at == Vector2{0, 0}) at = {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
    run_->Pointer(at, c.args[0] == "down");
    run_->Frame();
    return {};
  }
  Outcome LookAt(const ScriptCommand& c) {
    LookupResult found = LookUpObject(c.args[0]);
    if (!found.object) return Failure{found.error};
    PilotResult r = PlayerPilot(*run_).LookAt(found.object->transform().position());
    return r.ok ? Outcome{} : Expected("to look at '" + found.object->Path() + "'", r.error);
  }
  Outcome WalkTo(const ScriptCommand& c) {
    LookupResult found = LookUpObject(c.args[0]);
    if (!found.object) return Failure{found.error};
    PilotResult r = PlayerPilot(*run_).WalkTo(found.object->transform().position());
    // A catch on the way ends the walk; the script's next check says whether it was meant.
    return r.ok || r.controlsTaken ? Outcome{} : Expected("to reach '" + found.object->Path() + "'", r.error);
  }

  // --- Checks
  Outcome ExpectLog(const ScriptCommand& c) {
    for (const LogLine& l : run_->log().Lines())
      if (l.text.find(c.args[0]) != std::string::npos) return {};
    return Expected("a log line with " + Quoted(c.args[0]), "none (last: " + LastLog() + ")");
  }
  Outcome ExpectNoLog(const ScriptCommand& c) {
    for (const LogLine& l : run_->log().Lines())
      if (l.text.find(c.args[0]) != std::string::npos) return Expected("no log line with " + Quoted(c.args[0]), Quoted(l.text));
    return {};
  }
  Outcome ExpectActive(const ScriptCommand& c) {
    LookupResult found = LookUpObject(c.args[0]);
    if (!found.object) return Failure{found.error};
    const bool active = found.object->activeInHierarchy();
    // The reader admits only "true" and "false" as the second value, so comparing with "true" is
    // enough.
    if (active == (c.args[1] == "true")) return {};
    return Expected("'" + found.object->Path() + "' " + (c.args[1] == "true" ? "active" : "inactive"),
                    active ? "it active" : "it inactive");
  }
  Outcome ExpectText(const ScriptCommand& c) {
    LookupResult found = LookUpObject(c.args[0]);
    if (!found.object) return Failure{found.error};
    std::optional<std::string> shown;
    // An input field on the object itself wins over a Text found by the search below it. The
    // comparison that follows is of the whole text, unlike the log checks, which look for a part.
    if (auto* field = found.object->GetComponent<InputField>()) shown = field->text;
    else if (auto* text = found.object->GetComponentInChildren<Text>(true)) shown = text->text;
    if (!shown) return Expected("a text on '" + found.object->Path() + "'", "no Text there");
    if (*shown == c.args[1]) return {};
    return Expected(Quoted(c.args[1]), Quoted(*shown));
  }
  Outcome ExpectScene(const ScriptCommand& c) {
    if (run_->sceneName() == c.args[0]) return {};
    return Expected("scene " + c.args[0], "scene " + run_->sceneName());
  }
  Outcome ExpectPref(const ScriptCommand& c) {
    const std::string& key = c.args[0];
    if (!Prefs::HasKey(key)) return Expected(key + " = " + c.args[1], "no stored value " + key);
    // "\x01" serves as the answer for "no string under this key". Getting it back sends the check
    // to GetInt, and a stored integer 3 then compares as "3".
    std::string stored = Prefs::GetString(key, "\x01");
    if (stored == "\x01") stored = std::to_string(Prefs::Store().GetInt(key));
    if (stored == c.args[1]) return {};
    return Expected(key + " = " + c.args[1], key + " = " + stored);
  }
  Outcome ExpectTimeScale(const ScriptCommand& c) {
    const double scale = run_->engine().time().timeScale;
    // Compared with a tolerance because the scale may carry rounding that the number in the script
    // does not.
    if (std::fabs(scale - *ParseNumber(c.args[0])) < 1e-4) return {};
    return Expected("time scale " + c.args[0], "time scale " + Number(scale));
  }
  Outcome ExpectField(const ScriptCommand& c) {
    // A field that cannot be read fails at once here, whereas `until` keeps trying until its
    // timeout.
    FieldReading reading = ReadGameField(c.args[0]);
    if (!reading.ok) return Failure{reading.error};
    if (FieldValueMatches(reading.value, c.args[1])) return {};
    return Expected(c.args[0] + " " + c.args[1], c.args[0] + " " + reading.value);
  }

  // --- Helpers
  static std::string Number(double v) {
    // %g prints 10.0 as "10" and at most six significant digits, which fits easily in the buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
  }
  // `until` names a field and a value before its timeout; the other until- commands one thing.
  static double Timeout(const ScriptCommand& c) {
    const std::size_t at = c.name == "until" ? 2 : 1;
    return c.args.size() > at ? *ParseNumber(c.args[at]) : kDefaultTimeout;
  }
  static std::string Seconds(const ScriptCommand& c) { return Number(Timeout(c)) + " s"; }
  std::string LastLog() const {
    const auto& lines = run_->log().Lines();
    return lines.empty() ? "nothing logged" : Quoted(lines.back().text);
  }
  // Does nothing without a run, so Start and the destructor can both call it freely. The recording
  // has to be copied out before reset destroys the run that holds it.
  void EndRun() {
    if (!run_) return;
    Prefs::Save();  // as a player's game does when it closes
    lastRecording_ = run_->recording();
    run_.reset();
  }
  void SaveRecording() {
    if (options_.recordFile.empty()) return;
    const Recording& r = run_ ? run_->recording() : lastRecording_;
    // The tiptoe:: is needed because this member hides the free function of the same name. A
    // failed write is only reported on stderr and leaves the scenario's result as it was.
    if (tiptoe::Status saved = tiptoe::SaveRecording(r, options_.recordFile); !saved)
      std::fprintf(stderr, "tiptoe play: %s\n", saved.error().c_str());
  }

  // Held by reference: the script must outlive the Runner, as it does in RunScenario.
  const Script& script_;
  ScenarioOptions options_;
  // Stays null when the caller names a data directory; otherwise it owns the one dataDir_ points
  // to.
  std::unique_ptr<TemporaryDirectory> scratch_;
  std::filesystem::path dataDir_;
  RunSetup setup_;
  std::unique_ptr<GameRun> run_;
  Recording lastRecording_;
  // Index of the first log line that until-log has not yet looked at.
  std::size_t logCursor_ = 0;
  // Number of log lines there were before the previous command ran.
  std::size_t previousLogged_ = 0;
};

}  // namespace

ScenarioResult RunScenario(const Script& script, const ScenarioOptions& options) {
  return Runner(script, options).Run();
}

int PlayScenarioFile(const std::string& file, const ScenarioOptions& options) {
  auto loaded = LoadScript(file);
  if (!loaded) {
    std::printf("%s\n", loaded.error().c_str());
    return 1;
  }
  const Script& script = *loaded;
  ScenarioResult result = RunScenario(script, options);
  if (!result.passed) {
    std::printf("%s\n", result.failure.c_str());
    return 1;
  }
  std::printf("%s: passed (%d commands)\n", file.c_str(), result.commands);
  return 0;
}

}  // namespace tiptoe
