/*
 * Turns a JobDocument into ordered JSON and back, with both directions driven by one key table:
 * VisitJob and VisitElement call a visitor once per field. Writer converts each CP932 text to
 * UTF-8 and refuses any text that would not convert back to the same bytes. Before reading an
 * object, KeyCollector runs the same table over a throwaway probe to gather the known keys, so an
 * unknown key is refused before any field is read. Reader then looks up each key, checks its type
 * and range, and converts typed UTF-8 to CP932. Each visitor carries a path prefix so that every
 * error names the key it is about.
 */
#include "cli/job_json.h"

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "cli/terminal_text.h"
#include "platform/text/cp932.h"

namespace colvane::cli {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Whether a key is part of the job or only shown beside it.
enum class Use { kStored, kShownOnly };

// The one table of keys, walked by the writer and by the reader alike so
// that the two directions can never disagree. `Doc` is JobDocument or
// const JobDocument; `v(key, field, use)`.
template <class Doc, class V>
void VisitJob(Doc& job, V&& v) {
  // ordered_json keeps insertion order, so the keys of the written JSON follow the order of these
  // calls.
  auto& d = job.data;
  v("name", job.entry.m_szJobName, Use::kStored);
  // Writer ignores Use, so jobFile is still written; Reader checks that it is a text and then
  // leaves the field alone.
  v("jobFile", job.entry.m_szJobFileName, Use::kShownOnly);
  v("jobName", d.m_szJobName, Use::kStored);
  v("inputFile", d.m_szInputFile, Use::kStored);
  v("inputTitleRow", d.m_bInputTitleRow, Use::kStored);
  v("addHukaItems", d.m_bAddHukaItems, Use::kStored);
  // A vector field goes to the visitors' vector overloads, which walk each element through
  // VisitElement.
  v("hukaFiles", job.huka_files, Use::kStored);
  v("outputFile", d.m_szOutputFile, Use::kStored);
  v("insertTitleRow", d.m_bInsertTitleRow, Use::kStored);
  v("sort", d.m_bSort, Use::kStored);
  v("sortKeyName1", d.m_szSortKeyName1, Use::kStored);
  v("sortKeyName2", d.m_szSortKeyName2, Use::kStored);
  v("sortKeyName3", d.m_szSortKeyName3, Use::kStored);
  v("sortKeyPos1", d.m_nSortKeyPos1, Use::kStored);
  v("sortKeyPos2", d.m_nSortKeyPos2, Use::kStored);
  v("sortKeyPos3", d.m_nSortKeyPos3, Use::kStored);
  v("sortOrder1", d.m_nSortOrder1, Use::kStored);
  v("sortOrder2", d.m_nSortOrder2, Use::kStored);
  v("sortOrder3", d.m_nSortOrder3, Use::kStored);
  v("outputItems", d.m_arrOutputItems, Use::kStored);
}

// The requires clause tells the two VisitElement overloads apart by element type, and accepts both
// const elements (writing) and non-const elements (reading).
template <class Huka, class V>
requires std::is_same_v<std::remove_const_t<Huka>, CHukaFileData>
void VisitElement(Huka& f, V&& v) {
  v("fileName", f.m_szFileName, Use::kStored);
  v("titleRow", f.m_bTitleRow, Use::kStored);
  v("baseKeyPos", f.m_nBaseKeyPos, Use::kStored);
  v("hukaKeyPos", f.m_nHukaKeyPos, Use::kStored);
}

template <class Item, class V>
requires std::is_same_v<std::remove_const_t<Item>, CShuturyokuKoumokuData>
void VisitElement(Item& item, V&& v) {
  v("kind", item.m_szKind, Use::kStored);
  v("itemName", item.m_szItemName, Use::kStored);
  v("itemPos", item.m_nItemPos, Use::kStored);
  v("convert", item.m_nConvert, Use::kStored);
}

// --- writing ---------------------------------------------------------------

class Writer {
 public:
  Writer(ordered_json& out, std::string path) : out_(out), path_(std::move(path)) {}

  template <std::size_t N>
  void operator()(const char* key, const FixedText<N>& text, Use) {
    // The text is converted to UTF-8 and back, and the result must match the stored bytes exactly,
    // or import would rebuild a different text.
    std::string utf8 = cp932::ToUtf8(text.view());
    const std::optional<std::string> back = cp932::FromUtf8(utf8);
    if (!back) {
      throw JobJsonError(path_ + key +
                         ": the stored text has bytes that are not Shift-JIS (CP932)");
    }
    // Some codes share one Unicode character with another code (NEC and
    // IBM rows: 0x8790 and 0x81E0 are both U+2252). Imported, such a text
    // would come back as the other code: another job name, another file.
    if (*back != text.view()) {
      throw JobJsonError(path_ + key + ": \"" + JobNameForTerminal(text.view()) +
                         "\" holds a Shift-JIS code that JSON would bring back as another "
                         "code (an NEC or IBM duplicate)");
    }
    out_[key] = std::move(utf8);
  }

  // Flags and numbers alike come through this overload and are written as JSON integers.
  void operator()(const char* key, int value, Use) { out_[key] = value; }

  template <class T>
  void operator()(const char* key, const std::vector<T>& elements, Use) {
    ordered_json list = ordered_json::array();
    for (std::size_t i = 0; i < elements.size(); ++i) {
      ordered_json element = ordered_json::object();
      // For example, key "hukaFiles" with i = 1 gives the prefix "hukaFiles[1].", so errors read
      // "hukaFiles[1].baseKeyPos: ...".
      VisitElement(elements[i], Writer(element, path_ + key + "[" + std::to_string(i) + "]."));
      list.push_back(std::move(element));
    }
    out_[key] = std::move(list);
  }

 private:
  ordered_json& out_;
  std::string path_;
};

// --- reading ---------------------------------------------------------------

// Every key a visit names, to refuse the ones it does not.
class KeyCollector {
 public:
  explicit KeyCollector(std::set<std::string>& keys) : keys_(keys) {}
  // F& binds to any field type: only the key is recorded, and the field is never touched.
  template <class F>
  void operator()(const char* key, F&, Use) {
    keys_.insert(key);
  }

 private:
  std::set<std::string>& keys_;
};

class Reader {
 public:
  Reader(const json& in, std::string path) : in_(in), path_(std::move(path)) {}

  template <std::size_t N>
  void operator()(const char* key, FixedText<N>& text, Use use) {
    const json* value = Find(key);
    // A missing key leaves the field as it was, which is the value of the fresh record or element.
    if (value == nullptr) return;
    if (!value->is_string()) Refuse(key, "must be a text");
    // The type is checked before the shown-only skip, so "jobFile": 5 is still refused.
    if (use == Use::kShownOnly) return;
    const std::string& utf8 = value->get_ref<const std::string&>();
    // Written by a person: the look-alikes that editors outside Windows
    // type (〜 for ～) take their CP932 codes, as in the windows' boxes.
    const cp932::TypedText typed = cp932::FromTypedUtf8(utf8);
    if (!typed.cp932) {
      Refuse(key, "\"" + utf8 + "\" has a character without a Shift-JIS (CP932) form: " +
                      cp932::CodePointName(typed.refused) + " (character " +
                      std::to_string(typed.refused_number) + ")");
    }
    const std::string& cp932 = *typed.cp932;
    if (!FixedText<N>::Fits(cp932)) {
      Refuse(key, "must not hold a NUL character nor be longer than " +
                      std::to_string(FixedText<N>::kCapacity) + " bytes in Shift-JIS");
    }
    text = cp932;
  }

  void operator()(const char* key, int& number, Use) {
    const json* value = Find(key);
    if (value == nullptr) return;
    // The unsigned test must come first, since a non-negative integer is also is_number_integer.
    // For example, 3000000000 exceeds INT_MAX and is refused, -5 takes the signed branch, and 1.5
    // fails both tests and is refused as not an integer.
    if (value->is_number_unsigned()) {
      if (value->get<std::uint64_t>() >
          static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        Refuse(key, "is outside the 32-bit integer range");
      }
      number = static_cast<int>(value->get<std::uint64_t>());
    } else if (value->is_number_integer()) {
      const std::int64_t n = value->get<std::int64_t>();
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        Refuse(key, "is outside the 32-bit integer range");
      }
      number = static_cast<int>(n);
    } else {
      Refuse(key, "must be an integer");
    }
  }

  template <class T>
  void operator()(const char* key, std::vector<T>& elements, Use) {
    const json* value = Find(key);
    if (value == nullptr) return;
    if (!value->is_array()) Refuse(key, "must be a list");
    // A list given in the JSON replaces the whole vector; it is not appended to what was there.
    elements.clear();
    for (std::size_t i = 0; i < value->size(); ++i) {
      T element;  // a fresh element: what a missing key keeps
      ReadObject((*value)[i], path_ + key + "[" + std::to_string(i) + "]",
                 [&](Reader r) { VisitElement(element, r); },
                 [](KeyCollector c) {
                   // The collector needs an element of the right type to run the table on; the
                   // probe's values are never used.
                   T probe;
                   VisitElement(probe, c);
                 });
      elements.push_back(std::move(element));
    }
  }

  // Checks that `in` is an object of known keys, then reads it.
  template <class ReadFn, class CollectFn>
  static void ReadObject(const json& in, const std::string& where, ReadFn read, CollectFn collect) {
    // An empty `where` means the top-level object, which errors call "the JSON"; inside a list it
    // is, for example, "outputItems[0]".
    const std::string name = where.empty() ? "the JSON" : where;
    if (!in.is_object()) throw JobJsonError(name + ": must be an object");
    std::set<std::string> known;
    collect(KeyCollector(known));
    // Every key is checked before anything is read, so an unknown key refuses the object without
    // reading any of it.
    for (const auto& [key, unused] : in.items()) {
      if (known.count(key) == 0) {
        throw JobJsonError((where.empty() ? "" : where + ".") + key + ": unknown key");
      }
    }
    read(Reader(in, where.empty() ? "" : where + "."));
  }

 private:
  const json* Find(const char* key) const {
    const auto it = in_.find(key);
    return it == in_.end() ? nullptr : &*it;
  }
  // Refuse always throws, so its callers need no else branch after a failed check.
  [[noreturn]] void Refuse(const char* key, const std::string& why) const {
    throw JobJsonError(path_ + key + ": " + why);
  }

  const json& in_;
  std::string path_;
};

}  // namespace

ordered_json JobToJson(const JobDocument& job) {
  ordered_json out = ordered_json::object();
  VisitJob(job, Writer(out, ""));
  return out;
}

JobDocument JobFromJson(const json& in) {
  JobDocument job;
  Reader::ReadObject(
      in, "", [&](Reader r) { VisitJob(job, r); },
      [](KeyCollector c) {
        JobDocument probe;
        VisitJob(probe, c);
      });
  // The jobFile value read above is discarded, and the entry's job file path is left empty.
  job.entry.m_szJobFileName.clear();
  job.data.RestoreItemCountInvariant();
  return job;
}

}  // namespace colvane::cli
