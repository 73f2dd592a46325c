// Parsing the fake plug-in's script.
#include "testkit/plugin/fake_carvesh_script.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fakecarvesh {
namespace {

std::optional<long long> ParseNumber(const std::string& word, int base = 10) {
  // strtoll would read an empty word as 0 with end on the terminator, so it would pass the check
  // below.
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(word.c_str(), &end, base);
  // The whole word must be a number: "12x" stops at the x and is refused. Values beyond long long
  // come back as its nearest limit.
  if (*end != '\0') return std::nullopt;
  return value;
}

std::optional<std::vector<uint8_t>> ParseHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const auto byte = ParseNumber(hex.substr(i, 2), 16);
    // strtoll accepts a sign, so the two characters "-1" parse as a number and only this range
    // check refuses them.
    if (!byte || *byte < 0 || *byte > 255) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(*byte));
  }
  return bytes;
}

std::optional<std::vector<int32_t>> ParseList(const std::string& list, char separator) {
  std::vector<int32_t> values;
  std::istringstream in(list);
  std::string word;
  while (std::getline(in, word, separator)) {
    // Repeated or trailing separators add nothing: "1,,2" gives 1 and 2. A piece that isn't a
    // number, in contrast, rejects the whole list.
    if (word.empty()) continue;
    const auto value = ParseNumber(word);
    if (!value) return std::nullopt;
    values.push_back(static_cast<int32_t>(*value));
  }
  return values;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The text after the first word and one blank.
std::string Rest(const std::string& line, std::size_t wordEnd) {
  // wordEnd is the first word's length, so the text must start with that word. For "score-text 2
  // hi" it is 10 and the result "2 hi". Just one blank is dropped; further ones belong to the
  // text.
  return wordEnd + 1 < line.size() ? line.substr(wordEnd + 1) : std::string();
}

// Reads on from where the caller's stream stands, after the member name. A missing word or code
// fails in ParseNumber, so the line queues no answer.
std::optional<Answer> ParseAnswer(std::istringstream& in) {
  std::string word;
  in >> word;
  if (word == "true") return Answer{Answer::Kind::Value, 1};
  if (word == "false" || word == "ok") return Answer{Answer::Kind::Value, 0};
  if (word == "throw") return Answer{Answer::Kind::Throw, 0};
  if (word == "error") {
    std::string code;
    in >> code;
    const auto value = ParseNumber(code);
    if (!value) return std::nullopt;
    return Answer{Answer::Kind::Error, *value};
  }
  const auto value = ParseNumber(word);
  if (!value) return std::nullopt;
  return Answer{Answer::Kind::Value, *value};
}

std::optional<Message> ParseMessage(const std::string& fields) {
  Message message;
  // The text is cut off before the rest is split into words, because it may itself contain blanks
  // and equals signs. Without it, textAt is npos and the substr below takes the whole string.
  const std::size_t textAt = fields.find("text=");
  if (textAt != std::string::npos) message.text = Unescape(fields.substr(textAt + 5));
  std::istringstream in(fields.substr(0, textAt));
  std::string word;
  in >> word;
  const auto kind = ParseNumber(word);
  if (!kind) return std::nullopt;
  message.kind = static_cast<int16_t>(*kind);
  while (in >> word) {
    const std::size_t eq = word.find('=');
    // A word without an equals sign, like an unknown key below, drops the whole message, whereas a
    // bad value only leaves its own field unset.
    if (eq == std::string::npos) return std::nullopt;
    const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    if (key == "frame")
      message.frame = ParseHex(value);
    else if (key == "picture")
      message.picture = ParseHex(value);
    else if (key == "layout")
      message.layout = ParseList(value, ',');
    else if (key == "style")
      message.style = ParseList(value, ',');
    else
      return std::nullopt;
  }
  return message;
}

void ParseScoreLine(ScoreData& score, const std::string& keyword, const std::string& rest) {
  std::istringstream in(rest);
  std::string seatWord;
  in >> seatWord;
  const auto seat = ParseNumber(seatWord);
  if (!seat) return;
  const int s = static_cast<int>(*seat);
  // For "2 hi" the seat word has length 1, which leaves "hi". A later line for the same keyword
  // and seat replaces the earlier value, and a coin text that doesn't start with a number counts
  // as 0.
  const std::string value = Unescape(Rest(rest, seatWord.size()));
  if (keyword == "score-text")
    score.texts[s] = value;
  else if (keyword == "score-name")
    score.names[s] = value;
  else if (keyword == "score-box")
    score.boxes[s] = value;
  else if (keyword == "score-coin")
    score.coins[s] = std::strtod(value.c_str(), nullptr);
}

void ParseBoxLine(BoxGeometry& boxes, const std::string& keyword, const std::string& rest) {
  // Maps each keyword to a pointer to the member it fills, so a new list needs only an entry here.
  // A malformed list resets its member to unset, even after a good earlier line.
  static const std::map<std::string, std::optional<std::vector<int32_t>> BoxGeometry::*> kLists = {
      {"bao-places", &BoxGeometry::places},     {"bao-center", &BoxGeometry::center},
      {"bao-seats", &BoxGeometry::seats},       {"bao-label", &BoxGeometry::label},
      {"bao-pace", &BoxGeometry::pace},         {"bao-closed-size", &BoxGeometry::closedSize},
      {"bao-open-size", &BoxGeometry::openSize}};
  if (const auto list = kLists.find(keyword); list != kLists.end()) {
    boxes.*(list->second) = ParseList(rest, ' ');
  } else if (keyword == "bao-closed-picture") {
    boxes.closedPicture = ParseHex(rest);
  } else if (keyword == "bao-open-picture") {
    boxes.openPicture = ParseHex(rest);
  }
}

void ParseLine(Script& script, const std::string& line) {
  std::istringstream in(line);
  std::string keyword;
  in >> keyword;
  const std::string rest = Rest(line, keyword.size());
  if (keyword.empty() || keyword[0] == '#') return;
  if (keyword == "entry-version" || keyword == "entry-table-size") {
    std::string word;
    in >> word;
    // The conditional picks which of the two fields is assigned, since both are of the same type.
    if (const auto value = ParseNumber(word))
      (keyword == "entry-version" ? script.entryVersion : script.entryTableSize) =
          static_cast<uint32_t>(*value);
  } else if (keyword == "entry-missing") {
    std::string member;
    in >> member;
    script.entryMissing.insert(member);
  } else if (keyword == "entry-fail") {
    script.entryFail = true;
  } else if (keyword == "create-fail") {
    script.createFail = true;
  } else if (keyword == "expect-credential") {
    script.expectedCredential = Unescape(rest);
  } else if (keyword == "answer") {
    std::string member;
    in >> member;
    // Answers queue in file order. A malformed one is left out, so the following ones move up a
    // call.
    if (const auto answer = ParseAnswer(in)) script.answers[member].push_back(*answer);
  } else if (keyword == "message") {
    if (const auto message = ParseMessage(rest)) script.messages.push_back(*message);
  } else if (keyword.rfind("score-", 0) == 0) {
    ParseScoreLine(script.score, keyword, rest);
  } else {
    // Everything not matched above ends here, and ParseBoxLine ignores the keywords it doesn't
    // know; that is how unknown directives are skipped.
    ParseBoxLine(script.boxes, keyword, rest);
  }
}

}  // namespace

Script ReadScript(const char* path) {
  Script script;
  // Callers pass the result of getenv directly, which is null when the variable isn't set.
  if (!path || !*path) return script;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    // In a file with CRLF line ends, the carriage return would otherwise become part of a TEXT
    // value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ParseLine(script, line);
  }
  return script;
}

}  // namespace fakecarvesh
