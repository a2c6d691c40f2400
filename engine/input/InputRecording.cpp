/*
 * Converts input recordings to text and back. The text has an optional screen line and then one
 * line per frame, holding the frame number and its events, as in "12 down 100 200 key Space".
 * Parse hands each line to a LineReader, from which ReadScreen or ReadFrame takes tokens in order,
 * and the first error ends the parse with the output untouched. Load and Save put files around
 * Parse and ToText, and ReplayInto passes the events on to a scripted input.
 */
#include "engine/input/InputRecording.h"

#include "engine/input/InputState.h"
#include "engine/input/KeyNames.h"
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

namespace engine {

namespace {


// The upper bound for finger ids and screen sizes, which are cast to int, and for frame numbers.
constexpr auto kMaxInt = static_cast<std::uint64_t>(INT32_MAX);

// Indexed by the numeric value of TouchPhase for both reading and writing, so the order must match
// the enum.
constexpr std::array<std::string_view, 5> kPhaseNames{"began", "moved", "stationary", "ended", "canceled"};

struct Token {
  // A view into the line being read, so the parsed text must outlive the token.
  std::string_view text;
  int column = 0;  // 1-based
};

// Splits one line into tokens and reads them in order; the first failure
// stays, and later reads do nothing.
class LineReader {
 public:
  // Carriage returns count as blanks, so lines ending in CR LF read the same. "12 key Space" gives
  // tokens at columns 1, 4 and 8, and an end column of 13, where a missing token is reported.
  LineReader(std::string_view line, int lineNumber) : lineNumber_(lineNumber) {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      // Blanks at the end of a line leave an empty stretch here, which is not a token.
      if (i > start) tokens_.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    endColumn_ = static_cast<int>(line.size()) + 1;
  }

  bool AtEnd() const { return next_ >= tokens_.size(); }
  bool Failed() const { return failed_; }
  const InputRecording::Error& GetError() const { return error_; }
  // Needs a token to be left; test AtEnd first.
  const Token& Peek() const { return tokens_[next_]; }

  // None means that the reader has failed, now or earlier. `expected` is the wording for the
  // message when the line is too short.
  std::optional<Token> Next(std::string_view expected) {
    if (failed_) return std::nullopt;
    if (AtEnd()) {
      Fail(endColumn_, "expected " + std::string(expected) + ", found the end of the line");
      return std::nullopt;
    }
    return tokens_[next_++];
  }

  std::optional<std::uint64_t> Unsigned(std::string_view what) {
    const auto token = Next(what);
    if (!token) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(token->text.data(), token->text.data() + token->text.size(), value);
    // The whole token must be used up: "12x" stops at the x and is refused. A minus sign or a
    // value beyond 64 bits is refused through the error code.
    if (ec != std::errc() || end != token->text.data() + token->text.size()) {
      return FailAt<std::uint64_t>(*token, "expected " + std::string(what) + " (a whole number 0 or more)");
    }
    return value;
  }

  std::optional<float> Number(std::string_view what) {
    const auto token = Next(what);
    if (!token) return std::nullopt;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(token->text.data(), token->text.data() + token->text.size(), value);
    // from_chars accepts "inf" and "nan" as floats, hence the extra test for a finite value.
    if (ec != std::errc() || end != token->text.data() + token->text.size() || !std::isfinite(value)) {
      return FailAt<float>(*token, "expected " + std::string(what) + " (a finite decimal number)");
    }
    return value;
  }

  std::optional<Vector2> Position() {
    const auto x = Number("an x position");
    // Read even when x failed, which is harmless: a failed reader returns none and keeps its first
    // error.
    const auto y = Number("a y position");
    if (!x || !y) return std::nullopt;
    return Vector2(*x, *y);
  }

  // Returns an empty optional of the caller's type, so that a reading function can fail and return
  // in one statement.
  template <class T>
  std::optional<T> FailAt(const Token& token, std::string message) {
    Fail(token.column, message + ", found '" + std::string(token.text) + "'");
    return std::nullopt;
  }

  void Fail(int column, std::string message) {
    if (failed_) return;
    failed_ = true;
    error_ = {lineNumber_, column, std::move(message)};
  }

 private:
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  int lineNumber_ = 0;
  int endColumn_ = 1;
  bool failed_ = false;
  InputRecording::Error error_;
};

std::optional<KeyCode> KeyFromName(std::string_view name) {
  // A name's index is its key code. Index 0 is left out, so its name is never accepted.
  for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

std::optional<TouchPhase> PhaseFromName(std::string_view name) {
  for (std::size_t i = 0; i < kPhaseNames.size(); ++i) {
    if (kPhaseNames[i] == name) return static_cast<TouchPhase>(i);
  }
  return std::nullopt;
}

// The first word decides how many tokens follow, so events need no separator: "move 10 20" takes
// three and "key Space" two. Each return of none leaves the reader failed, which is what ends the
// loop in ReadFrame.
std::optional<InputEvent> ReadEvent(LineReader& reader, std::uint64_t frame) {
  const auto kind = reader.Next("an event");
  if (!kind) return std::nullopt;
  InputEvent event;
  event.frame = frame;
  const std::string_view name = kind->text;
  if (name == "down" || name == "up" || name == "move") {
    event.kind = name == "down" ? InputEventKind::PointerDown
                 : name == "up" ? InputEventKind::PointerUp
                                : InputEventKind::PointerMove;
    const auto position = reader.Position();
    if (!position) return std::nullopt;
    event.position = *position;
    return event;
  }
  if (name == "touch") {
    event.kind = InputEventKind::Touch;
    // Kept before Unsigned moves past it, so that an id that is too large can be reported at its
    // own column. It is present whenever Unsigned succeeds.
    const std::optional<Token> fingerToken = reader.AtEnd() ? std::nullopt : std::optional<Token>(reader.Peek());
    const auto finger = reader.Unsigned("a finger id");
    if (!finger) return std::nullopt;
    if (*finger > kMaxInt) return reader.FailAt<InputEvent>(*fingerToken, "expected a smaller finger id");
    const auto phaseToken = reader.Next("a touch phase");
    if (!phaseToken) return std::nullopt;
    const auto phase = PhaseFromName(phaseToken->text);
    if (!phase) {
      return reader.FailAt<InputEvent>(*phaseToken,
                                       "expected a touch phase (began, moved, stationary, ended or canceled)");
    }
    const auto position = reader.Position();
    if (!position) return std::nullopt;
    event.fingerId = static_cast<int>(*finger);
    event.phase = *phase;
    event.position = *position;
    return event;
  }
  if (name == "key" || name == "keyup") {
    event.kind = name == "key" ? InputEventKind::KeyDown : InputEventKind::KeyUp;
    const auto keyToken = reader.Next("a key name");
    if (!keyToken) return std::nullopt;
    const auto key = KeyFromName(keyToken->text);
    if (!key) return reader.FailAt<InputEvent>(*keyToken, "expected a key name such as LeftArrow or Space");
    event.key = *key;
    return event;
  }
  return reader.FailAt<InputEvent>(*kind, "expected an event (down, up, move, touch, key or keyup)");
}

void WriteNumber(std::string& out, float value) {
  std::array<char, 32> buffer{};
  // Gives the shortest form that reads back as the same float, such as 0.1, whatever the locale.
  // No terminator is written, so the end comes from the result pointer.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

void WritePosition(std::string& out, const Vector2& position) {
  out += ' ';
  WriteNumber(out, position.x);
  out += ' ';
  WriteNumber(out, position.y);
}

// Each event starts with its own blank, so it can follow the frame number or another event
// directly.
void WriteEvent(std::string& out, const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::PointerDown: out += " down"; WritePosition(out, event.position); break;
    case InputEventKind::PointerUp: out += " up"; WritePosition(out, event.position); break;
    case InputEventKind::PointerMove: out += " move"; WritePosition(out, event.position); break;
    case InputEventKind::Touch:
      out += " touch " + std::to_string(event.fingerId) + ' ';
      out += kPhaseNames[static_cast<std::size_t>(event.phase)];
      WritePosition(out, event.position);
      break;
    case InputEventKind::KeyDown: out += " key "; out += InputRecording::KeyName(event.key); break;
    case InputEventKind::KeyUp: out += " keyup "; out += InputRecording::KeyName(event.key); break;
  }
}

void ReadScreen(LineReader& reader, bool allowed, InputRecording& parsed) {
  // Parse has already peeked at this token on a fresh reader, so the read cannot fail.
  const Token keyword = *reader.Next("screen");
  // No return is needed: after a failure both reads below give none.
  if (!allowed) reader.Fail(keyword.column, "the screen size comes once, before the first frame");
  const auto width = reader.Unsigned("a screen width");
  const auto height = reader.Unsigned("a screen height");
  if (!width || !height) return;
  if (*width == 0 || *height == 0 || *width > kMaxInt || *height > kMaxInt) {
    reader.Fail(keyword.column, "the screen width and height must be positive");
  }
  if (!reader.AtEnd()) reader.FailAt<int>(reader.Peek(), "unexpected text after the screen size");
  // Can be reached after a failure just above, but Parse then drops everything it has read.
  parsed.screen = InputRecording::ScreenSize{static_cast<int>(*width), static_cast<int>(*height)};
}

// Appends the events of one frame line, and nothing from a malformed one.
void ReadFrame(LineReader& reader, std::uint64_t& lastFrame, InputRecording& parsed) {
  const Token frameToken = reader.Peek();
  const auto frame = reader.Unsigned("a frame number");
  if (!frame) return;
  if (*frame > kMaxInt) {
    reader.FailAt<int>(frameToken, "expected a frame number of at most " + std::to_string(kMaxInt));
  } else if (*frame == 0) {
    reader.Fail(frameToken.column, "frame numbers start at 1");
  } else if (*frame <= lastFrame) {
    // An equal number is refused too, so all the events of a frame must stand on one line.
    reader.Fail(frameToken.column, "frame " + std::to_string(*frame) + " does not come after frame " +
                                       std::to_string(lastFrame) + "; frames rise strictly");
  }
  // A frame number alone is an error; this read past the end is made only for its message.
  if (!reader.Failed() && reader.AtEnd()) reader.Next("an event");
  std::vector<InputEvent> events;
  // Ends because each pass either takes at least one token or fails the reader.
  while (!reader.Failed() && !reader.AtEnd()) {
    if (auto event = ReadEvent(reader, *frame)) events.push_back(*event);
  }
  if (reader.Failed()) return;
  // Once this is above 0, a screen line is no longer accepted.
  lastFrame = *frame;
  parsed.events.insert(parsed.events.end(), events.begin(), events.end());
}

}  // namespace

std::string InputRecording::Error::ToString() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

std::string_view InputRecording::KeyName(KeyCode key) {
  // The range test keeps the index inside the table; None and values from Count upwards give an
  // empty name.
  return key == KeyCode::None || key >= KeyCode::Count ? std::string_view() : kKeyNames[static_cast<std::size_t>(key)];
}

bool InputRecording::Parse(std::string_view text, InputRecording& out, Error& error) {
  InputRecording parsed;
  std::uint64_t lastFrame = 0;
  int lineNumber = 0;
  // For "a\nb" the lines start at 0 and 2, and the last one sets start to 4, past the size of 3,
  // which ends the loop. An empty text is one blank line and gives an empty recording.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    LineReader reader(text.substr(start, end - start), ++lineNumber);
    start = end + 1;
    // A # marks a comment only at the start of a line's first token; further on it is read as an
    // ordinary token.
    if (reader.AtEnd() || reader.Peek().text.front() == '#') continue;
    if (reader.Peek().text == "screen") {
      ReadScreen(reader, lastFrame == 0 && !parsed.screen, parsed);
    } else {
      ReadFrame(reader, lastFrame, parsed);
    }
    if (reader.Failed()) {
      error = reader.GetError();
      return false;
    }
  }
  // Assigned only here, so a failed parse leaves the caller's recording as it was.
  out = std::move(parsed);
  return true;
}

bool InputRecording::Load(const std::string& path, InputRecording& out, Error& error) {
  // Read through stdio for the reason of a failure: a stream opens a directory
  // and then reads it as an empty file.
  const auto fail = [&] {
    error = {0, 0, "cannot read the input recording " + path + ": " + std::generic_category().message(errno)};
    return false;
  };
  // Cleared so that an older error is not reported as the reason.
  errno = 0;
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return fail();
  std::string text;
  std::array<char, 4096> buffer{};
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file.get())) text.append(buffer.data(), read);
  // fread returns 0 both at the end of the file and on an error, and only this test tells them
  // apart.
  if (std::ferror(file.get())) return fail();
  return Parse(text, out, error);
}

std::string InputRecording::ToText() const {
  std::string out = "# input recording\n";
  if (screen) out += "screen " + std::to_string(screen->width) + ' ' + std::to_string(screen->height) + '\n';
  for (std::size_t i = 0; i < events.size(); ++i) {
    // A new line starts where the frame number changes, so events must be stored in rising frame
    // order for Parse to accept the text. Events at frames 3, 3 and 5 give two lines.
    if (i == 0 || events[i].frame != events[i - 1].frame) {
      if (i != 0) out += '\n';
      out += std::to_string(events[i].frame);
    }
    WriteEvent(out, events[i]);
  }
  if (!events.empty()) out += '\n';
  return out;
}

bool InputRecording::Save(const std::string& path) const {
  // Replaces an existing file; binary mode keeps each line end a single character on every
  // platform.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << ToText();
  return static_cast<bool>(file);
}

void InputRecording::ReplayInto(ScriptedInput& input, InputState& state) const {
  // The size takes effect at once, while the events are only queued with their frames. A recording
  // without a size leaves the state's own in place.
  if (screen) state.SetScreenSize(screen->width, screen->height);
  for (const InputEvent& event : events) input.Add(event);
}

}  // namespace engine
