#include "scene/JsonReader.h"

#include <vector>

#include "scene/ContentError.h"

namespace engine {

namespace {

using nlohmann::json;

// Builds the document through nlohmann's SAX interface so that a fault knows where in the
// document it happened; the DOM parser reports some (a number overflowing a double) with
// neither a position nor a path.
class Builder {
 public:
  explicit Builder(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(json::number_integer_t v) { return Put(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Put(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return Put(v); }
  bool string(json::string_t& v) { return Put(std::move(v)); }
  bool binary(json::binary_t& v) { return Put(json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(json::string_t& k) {
    open_.back().key = std::move(k);
    open_.back().hasKey = true;
    return true;
  }
  bool parse_error(std::size_t byte, const std::string& token, const json::exception& e) {
    failed_ = true;
    // `byte` is just past the token that failed; a designer looks for where it starts.
    byte_ = token.size() < byte ? byte - token.size() : 0;
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    if (auto bracket = what.find("] "); what.compare(0, 1, "[") == 0 && bracket != what.npos)
      what = what.substr(bracket + 2);
    if (auto colon = what.find(": "); what.rfind("parse error", 0) == 0 && colon != what.npos)
      what = what.substr(colon + 2);
    what_ = what;
    return false;
  }

  json& root() { return root_; }
  bool failed() const { return failed_; }
  bool tooDeep() const { return tooDeep_; }
  size_t byte() const { return byte_; }
  const std::string& what() const { return what_; }

  // Where the parser stands: the open containers and the key or index being read.
  std::string Pointer() const {
    std::string p;
    for (const Level& l : open_) {
      if (l.value->is_array()) {
        p += "/" + std::to_string(l.value->size() - (l.childOpen ? 1 : 0));
      } else if (l.hasKey) {
        p += '/';
        for (char c : l.key) p += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
      }
    }
    return p;
  }

 private:
  struct Level {
    json* value;
    std::string key;
    bool hasKey = false;     // objects: a key read, its value not yet complete
    bool childOpen = false;  // a container inside this one is being read
  };

  json* Place(json&& v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Level& top = open_.back();
    if (top.value->is_array()) {
      top.value->push_back(std::move(v));
      return &top.value->back();
    }
    // A repeated key keeps the last value, as nlohmann's own parser does.
    json& slot = (*top.value)[top.key];
    slot = std::move(v);
    return &slot;
  }
  bool Put(json&& v) {
    Place(std::move(v));
    if (!open_.empty()) open_.back().hasKey = false;
    return true;
  }
  bool Open(json&& v) {
    if (static_cast<int>(open_.size()) >= maxDepth_) {
      tooDeep_ = true;
      return false;
    }
    json* placed = Place(std::move(v));
    if (!open_.empty()) open_.back().childOpen = true;
    open_.push_back({placed, {}, false, false});
    return true;
  }
  bool Close() {
    open_.pop_back();
    if (!open_.empty()) {
      open_.back().childOpen = false;
      open_.back().hasKey = false;
    }
    return true;
  }

  int maxDepth_;
  json root_;
  std::vector<Level> open_;
  bool failed_ = false;
  bool tooDeep_ = false;
  size_t byte_ = 0;
  std::string what_;
};

}  // namespace

std::string JsonReader::Where(std::string_view text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

json JsonReader::Parse(std::string_view text, const std::string& file, int maxDepth) {
  Builder b(maxDepth);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &b);
  } catch (const json::exception& e) {
    // Reached only for faults the SAX interface does not route to parse_error.
    throw ContentError(file, b.Pointer(), std::string("is not valid JSON: ") + e.what());
  }
  if (b.tooDeep())
    throw ContentError(file, b.Pointer(),
                       "nests deeper than " + std::to_string(maxDepth) + " levels");
  if (!ok || b.failed()) {
    throw ContentError(file, b.Pointer(),
                       "is not valid JSON at " + Where(text, b.byte()) + ": " + b.what());
  }
  return std::move(b.root());
}

}  // namespace engine
