/*
 * Builds the text rows of the layout lists from positions, codes and stored output items, and
 * turns rows back into output items on confirmation. Numbers become text through one formatting
 * helper, and rows are compared only by their texts.
 */
#include "dialogs/layout_rows.h"

#include <cstdio>
#include <ostream>

#include "platform/text/cp932.h"
#include "util/my_tool.h"

namespace colvane {

namespace {

// A 16-byte buffer holds any int in these formats with its prefix: NumberText(7) gives "007",
// NumberText(1234) gives "1234", HukaKind(0) gives "H1".
std::string Format(const char* format, int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

}  // namespace

std::string HukaKind(int file_index0) { return Format("H%d", file_index0 + 1); }
std::string NumberText(int pos) { return Format("%03d", pos); }
std::string ConvertText(int code) { return Format("%d", code); }

std::ostream& operator<<(std::ostream& os, const LayoutRow& row) {
  return os << '(' << row.kind << ", " << row.number << ", " << row.name << ", " << row.convert
            << ')';
}

LayoutRow SourceRow(std::string_view kind, int pos, std::string_view name) {
  return {std::string(kind), NumberText(pos), std::string(name), {}};
}

LayoutRow AddedRow(const LayoutRow& source) {
  LayoutRow row = source;
  row.convert = ConvertText(kConvertNone);
  return row;
}

LayoutRow OtherItemRow(int other_item, std::string_view constant) {
  // The serial number's row always takes its fixed name; any other item takes the constant text
  // passed in.
  const std::string name =
      other_item == kOtherSerial ? cp932::Text("連番") : std::string(constant);
  return {std::string(kKindOther), NumberText(other_item), name, ConvertText(kConvertNone)};
}

LayoutRow OutputRowOf(const CShuturyokuKoumokuData& item) {
  return {item.m_szKind.str(), NumberText(item.m_nItemPos), item.m_szItemName.str(),
          ConvertText(item.m_nConvert)};
}

// The conversion text is left out, so an added row (conversion "0") still matches its source row,
// whose conversion is empty.
bool SameItem(const LayoutRow& a, const LayoutRow& b) {
  return a.kind == b.kind && a.number == b.number && a.name == b.name;
}

CShuturyokuKoumokuData OutputItemOf(const LayoutRow& row) {
  CShuturyokuKoumokuData item;
  item.m_szKind = row.kind;
  item.m_nItemPos = CMyTool::ToInt(row.number);
  item.m_szItemName = row.name;  // FixedText cuts at a character boundary
  item.m_nConvert = CMyTool::ToInt(row.convert);
  return item;
}

std::vector<CShuturyokuKoumokuData> OutputItemsOf(const std::vector<LayoutRow>& rows) {
  std::vector<CShuturyokuKoumokuData> items;
  items.reserve(rows.size());
  for (const LayoutRow& row : rows) items.push_back(OutputItemOf(row));
  return items;
}

}  // namespace colvane
