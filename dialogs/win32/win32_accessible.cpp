/*
 * Gives a dialog control a screen-reader name of the program's choosing. SetAccessibleNameOf
 * stores the name in a map keyed by window and subclasses the control with NamedControlProc. When
 * the control is asked for its client object, the proc wraps the system's standard accessible
 * object in a NamedAccessible. That wrapper answers only the control's own name and passes every
 * other call through. The map entry and the subclass go away on WM_NCDESTROY, or when the name is
 * set to empty.
 */
#include "dialogs/win32/win32_accessible.h"

// (after windows.h)
#include <commctrl.h>
#include <oleacc.h>

#include <map>
#include <string>
#include <utility>

#include "dialogs/win32/win32_text.h"

namespace colvane::win32 {
namespace {

// The key that SetWindowSubclass and RemoveWindowSubclass use, together with NamedControlProc, to
// find this subclass.
constexpr UINT_PTR kNameSubclass = 0x434E;  // this file's subclass of a control

// The system's accessible object of a control with another name for the
// control itself; every other question goes to the system's object. (COM
// interfaces have no virtual destructor: an object ends through Release.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class NamedAccessible final : public IAccessible {
 public:
  // Takes over one reference to `inner`, which the destructor releases.
  NamedAccessible(IAccessible* inner, std::wstring name) : inner_(inner), name_(std::move(name)) {}
  // Copying is deleted because two copies would release `inner` twice.
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    // Only interfaces this object itself implements return `this`. The AddRef gives the caller the
    // reference that a returned COM pointer must carry.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // The rest (the window behind the object, the enumeration of its
    // children) as the system's object answers it.
    return inner_->QueryInterface(riid, out);
  }
  // Interlocked, so references taken and dropped on other threads are counted correctly.
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    // The last Release deletes the object. The destructor is private, so this is the only way the
    // object ends.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return inner_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, lcid, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    return inner_->GetIDsOfNames(riid, names, count, lcid, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* arg_error) override {
    return inner_->Invoke(id, riid, lcid, flags, params, result, exception, arg_error);
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    // Only the control itself, asked as VT_I4 CHILDID_SELF, gets the stored name. Child items,
    // such as a list's rows, keep the system's names.
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
      *name = ::SysAllocString(name_.c_str());
      // SysAllocString returns null when it cannot allocate; the caller owns and frees the
      // returned BSTR.
      return *name == nullptr ? E_OUTOFMEMORY : S_OK;
    }
    return inner_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return inner_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return inner_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return inner_->get_accChild(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return inner_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return inner_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return inner_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return inner_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return inner_->get_accHelp(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return inner_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return inner_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return inner_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return inner_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return inner_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return inner_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return inner_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return inner_->accDoDefaultAction(child); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return inner_->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

 private:
  ~NamedAccessible() { inner_->Release(); }

  IAccessible* inner_;
  std::wstring name_;
  // Starts at 1, the reference held by whoever called new.
  LONG refs_ = 1;
};
#pragma GCC diagnostic pop

// The names given, by control (the windows of one thread: our dialogs').
std::map<HWND, std::wstring>& Names() {
  // A function-local static, built on first use and shared by SetAccessibleNameOf and
  // NamedControlProc.
  static std::map<HWND, std::wstring> names;
  return names;
}

LRESULT CALLBACK NamedControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
  // The object id is compared in its low 32 bits, where OBJID_CLIENT arrives. Window and other
  // object requests pass straight through.
  if (message == WM_GETOBJECT && static_cast<DWORD>(lparam) == static_cast<DWORD>(OBJID_CLIENT)) {
    const auto name = Names().find(hwnd);
    IAccessible* inner = nullptr;
    // With no stored name, or if the standard object cannot be made, control falls through to
    // DefSubclassProc and the system answers as usual.
    if (name != Names().end() &&
        SUCCEEDED(::CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&inner)))) {
      auto* named = new NamedAccessible(inner, name->second);
      // LresultFromObject takes its own reference for the client, and Release drops the creator's.
      // The wrapper then lives only as long as the client holds it.
      const LRESULT result = ::LresultFromObject(IID_IAccessible, wparam, named);
      named->Release();
      return result;
    }
  }
  // The last message a window gets: the subclass and the entry go together, so a later window
  // reusing the handle does not inherit the name.
  if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(hwnd, NamedControlProc, kNameSubclass);
    Names().erase(hwnd);
  }
  return ::DefSubclassProc(hwnd, message, wparam, lparam);
}

}  // namespace

// Null does nothing. An empty name removes a known entry and its subclass, or does nothing if
// there is none. A known control only gets its name replaced. A new control is subclassed first.
void SetAccessibleNameOf(HWND control, std::string_view utf8) {
  if (control == nullptr) return;
  const auto known = Names().find(control);
  if (utf8.empty()) {
    if (known == Names().end()) return;
    ::RemoveWindowSubclass(control, NamedControlProc, kNameSubclass);
    Names().erase(known);
    return;
  }
  if (known != Names().end()) {
    // The subclass is already installed; the next WM_GETOBJECT reads the new name.
    known->second = WideOfUtf8(utf8);
    return;
  }
  // The name is stored only if subclassing succeeded, so the map never holds a control whose
  // procedure would not erase it on destruction.
  if (::SetWindowSubclass(control, NamedControlProc, kNameSubclass, 0)) Names()[control] = WideOfUtf8(utf8);
}

}  // namespace colvane::win32
