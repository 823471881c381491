// The table form of a dialog: what its template holds, control by control.
// A dialog declares one DialogTemplate as a constant and hands it to
// DialogBase (dialogs/dialog_base.h), which builds the widgets from it.
#pragma once

#include <span>
#include <string_view>

namespace colvane {

// Command identifiers every dialog shares.
inline constexpr int kIdOk = 1;        // the platform's OK result of a modal run
inline constexpr int kIdCancel = 2;    // cancel: Esc, the close box and any button with this id
inline constexpr int kIdConfirm = 1001;  // the button with which a dialog confirms
inline constexpr int kIdStatic = 0;    // a control nobody refers to (labels, lines, frames)

enum class CtlKind {
  kLabel,        // static text, left aligned, wraps
  kEdit,         // one-line edit box
  kPushButton,
  kCheckBox,     // automatic check box
  kRadioButton,  // automatic radio button; kGroup on the first button of a group
  kGroupBox,     // frame with a title
  kEtchedLine,   // etched horizontal line
  kListView,     // report view (ListView): grid lines, full-row select, movable columns
  kTabControl,   // a strip of tabs; the controls "on" it are separate entries after it
  kProgressBar,
  kPicture,      // artwork named by the text (see dialogs/picture_names.h)
};

// Style bits of a control. Defaults follow the resource compiler: buttons,
// edits, check boxes, list views and tab controls are tab stops; radio
// buttons are reached through their group.
namespace ctl {
inline constexpr unsigned kNone = 0;
inline constexpr unsigned kBorder = 1u << 0;
inline constexpr unsigned kAutoHScroll = 1u << 1;
inline constexpr unsigned kReadOnly = 1u << 2;
inline constexpr unsigned kNoTabStop = 1u << 3;
// Starts a group: the first radio button of a group, and the first control
// after a group of radio buttons ends it.
inline constexpr unsigned kGroup = 1u << 4;
inline constexpr unsigned kSingleSelect = 1u << 5;   // list view: one row at most
inline constexpr unsigned kShowSelAlways = 1u << 6;  // list view: selection shown without focus
inline constexpr unsigned kDisabled = 1u << 7;
}  // namespace ctl

struct ControlSpec {
  int id;                 // kIdStatic when nothing refers to the control
  CtlKind kind;
  std::string_view text;  // UTF-8 literal as the user sees it; picture: artwork name
  int x, y, w, h;         // dialog units
  unsigned styles = ctl::kNone;
  // What a screen reader calls the control when neither its own caption
  // nor a label just before it names it (dialogs/control_texts.h).
  std::string_view name = {};
};

struct DialogTemplate {
  int resource_id;
  std::string_view caption;  // UTF-8
  int width, height;         // dialog units of the client area
  std::span<const ControlSpec> controls;
  bool minimize_box = false;
  std::string_view icon = {};  // the window's icon: a picture name (dialogs/picture_names.h)
};

}  // namespace colvane
