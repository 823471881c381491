// The data exchange between a dialog's members and its controls. A
// dialog's DoDataExchange lists its pairs once; UpdateData(true) reads the
// controls into the members, UpdateData(false) writes the members into the
// controls:
//
//   void DoDataExchange(DataExchange& dx) override {
//     dx.Text(1032, m_strJobName);      // edit <-> CP932 text
//     dx.Check(1033, m_bInputTitleRow); // check box <-> 0/1
//     dx.Int(1036, m_nBaseKeyPos);      // edit <-> whole number
//     dx.Radio(1019, m_nOtherItem);     // radio group <-> -1/0/1/...
//   }
//
// Reading stops at the first control whose content is refused: a text with
// a character that has no CP932 form (typed look-alikes of CP932 characters
// are taken, see cp932::FromTypedUtf16), or a number box that does not
// begin with a number. The message is shown, the focus put into that
// control, and the member keeps its previous value; UpdateData returns
// false. The controls not taken into their members by such a reading (the
// refused text box and every control after it) keep what they show through
// the next exchange into the controls, unless their member has changed in
// between: what a user typed is never replaced by an older value. A number
// box without a number gets its previous number back, as it always has.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace colvane {

class DialogBase;

class DataExchange {
 public:
  DataExchange(DialogBase& dialog, bool save) : dialog_(dialog), save_(save) {}

  bool Saving() const { return save_; }
  bool Failed() const { return failed_; }

  // An edit box or a label.
  void Text(int id, std::string& member);
  // A check box is ticked exactly when the member is 1. Read back, a box
  // left as it was shown keeps the member's value (a stored 2 or -1 stays);
  // a changed box gives 1 or 0.
  void Check(int id, int& member);
  // The group of radio buttons that starts with `first_id`: the index of
  // the chosen button, -1 when none is (writing -1 turns them all off).
  void Radio(int first_id, int& member);
  // Into the box as "%d"; out of it the leading number (blanks, an optional
  // sign, digits; what follows is ignored), saturated at the int range.
  void Int(int id, int& member);

 private:
  // Handles a control that a reading may skip or an exchange into the
  // controls may leave alone; true when the control is not to be touched.
  bool Unread(int id, const std::string& member);
  int RowOf(int id) const;
  void Fail(int id, std::string_view message_cp932, std::string_view caption_utf8);

  DialogBase& dialog_;
  bool save_;
  bool failed_ = false;
};

// The warning for typed text that cannot be stored (CP932): the message,
// then which character of the text it is and its code ("3文字目: U+1F600");
// the character itself has no CP932 form to be shown with.
std::string UnencodableTextMessage(char32_t refused, std::size_t number);

// The leading whole number of a number box, or false when the text does not
// begin (after blanks) with an optionally signed decimal number.
bool ParseLeadingInt(std::string_view text, int& value);

}  // namespace colvane
