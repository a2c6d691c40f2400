/*
 * Checks the parser of input recordings against one text and returns the first broken property, or
 * nothing when they hold. A text that parses is written out, parsed again and compared; one that
 * does not must leave the output as it was and give an error that points into the text.
 */
#include "fuzz/ParserProperties.h"

#include "engine/input/InputRecording.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace fuzz {

namespace {

using engine::InputEvent;
using engine::InputRecording;

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool SameEvent(const InputEvent& a, const InputEvent& b) {
  return a.frame == b.frame && a.kind == b.kind && SameBits(a.position.x, b.position.x) &&
         SameBits(a.position.y, b.position.y) && a.fingerId == b.fingerId && a.phase == b.phase && a.key == b.key;
}

bool SameRecording(const InputRecording& a, const InputRecording& b) {
  // Given both end iterators, std::equal compares the lengths too, so a missing last event counts
  // as a difference.
  return a.screen == b.screen &&
         std::equal(a.events.begin(), a.events.end(), b.events.begin(), b.events.end(), SameEvent);
}

// What a failed parse must leave alone.
InputRecording Sentinel() {
  // Filled with values on purpose: with an empty recording, a failed parse that cleared its output
  // would go unnoticed.
  InputRecording recording;
  recording.screen = InputRecording::ScreenSize{7, 9};
  InputEvent event;
  event.frame = 3;
  event.kind = engine::InputEventKind::KeyDown;
  event.key = engine::KeyCode::Space;
  recording.events.push_back(event);
  return recording;
}

// The line of `text` with the 1-based number `line`, without its newline.
std::string_view Line(std::string_view text, int line) {
  std::size_t start = 0;
  // The line must exist, or find returns npos and adding 1 wraps the start to 0; CheckError tests
  // the number first.
  for (int i = 1; i < line; ++i) start = text.find('\n', start) + 1;
  // On the last line find returns npos, and substr cuts the too large length at the end of the
  // text.
  return text.substr(start, text.find('\n', start) - start);
}

std::optional<std::string> CheckError(std::string_view text, const InputRecording::Error& error) {
  // Lines are newlines plus one, so an empty text has one line.
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (error.line < 1 || error.line > lines) return "the error's line is outside the text: " + error.ToString();
  // One column past the end is allowed: a line "abc" takes columns 1 to 4.
  const auto columns = static_cast<int>(Line(text, error.line).size()) + 1;
  if (error.column < 1 || error.column > columns) return "the error's column is outside its line: " + error.ToString();
  if (error.message.empty()) return "the error has no message";
  return std::nullopt;
}

std::optional<std::string> CheckRoundTrip(const InputRecording& parsed) {
  const std::string written = parsed.ToText();
  InputRecording again;
  InputRecording::Error error;
  if (!InputRecording::Parse(written, again, error)) return "the written recording does not parse: " + error.ToString();
  if (!SameRecording(parsed, again)) return "the written recording parses to other events";
  // Also catches a text that depends on something SameRecording does not compare.
  if (again.ToText() != written) return "writing the reparsed recording gives another text";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ParserProperties::Check(std::string_view text) {
  const InputRecording sentinel = Sentinel();
  InputRecording out = sentinel;
  InputRecording::Error error;
  if (InputRecording::Parse(text, out, error)) return CheckRoundTrip(out);
  if (!SameRecording(out, sentinel)) return "a failed parse changed the recording: " + error.ToString();
  return CheckError(text, error);
}

}  // namespace fuzz
