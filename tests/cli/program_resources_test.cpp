// What colvane-cli.exe carries besides its code, read back from the built
// file as Windows reads it: the manifest, the version resource, the icon.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"

namespace colvane::test {
namespace {

class Module {
 public:
  // Loading the file only as data and as an image resource lets its resources be read without
  // running any of its code; h_ stays null when the file cannot be loaded.
  Module()
      : h_(LoadLibraryExW(CliProgram().c_str(), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~Module() {
    if (h_) FreeLibrary(h_);
  }
  // Copying is deleted so that exactly one object frees the handle in its destructor.
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  HMODULE get() const { return h_; }

  // The bytes of resource `id` of `type`; empty when there is none.
  std::string Resource(LPCWSTR type, int id) const {
    const HRSRC found = FindResourceW(h_, MAKEINTRESOURCEW(id), type);
    if (!found) return {};
    const HGLOBAL loaded = LoadResource(h_, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    // Resource data has no terminator, so its length comes from SizeofResource.
    return std::string(static_cast<const char*>(bytes), SizeofResource(h_, found));
  }

 private:
  HMODULE h_;
};

TEST(ProgramResources, ManifestAsksForLongPathsTheInvokersRightsAndNamesWindows10) {
  const Module exe;
  ASSERT_NE(exe.get(), nullptr);
  // The manifest a process is started with: resource 1 of type RT_MANIFEST.
  const std::string manifest = exe.Resource(RT_MANIFEST, 1);
  ASSERT_FALSE(manifest.empty());
  // Each string must appear verbatim; the identity's version is COLVANE_VERSION with ".0"
  // appended, because a manifest version has four parts.
  for (const char* wanted : {
           "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
           "</longPathAware>",
           "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
           "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
           "name=\"Colvane.colvane-cli\" version=\"" COLVANE_VERSION ".0\"",
       }) {
    EXPECT_NE(manifest.find(wanted), std::string::npos) << wanted << "\n" << manifest;
  }
  // A UTF-8 code page for the process would make its pipes UTF-8 again.
  EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);
}

TEST(ProgramResources, VersionResourceAndIconNameTheProgram) {
  const std::wstring path = CliProgram().wstring();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // This rebuilds major.minor.patch from the high and low words; for example, MS 0x00010002 and LS
  // 0x00030000 give "1.2.3". The fourth part is not compared.
  const std::string version = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(version, COLVANE_VERSION);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  const auto text = [&](const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT chars = 0;
    // The 041104B0 block is Japanese (0x0411) in code page 1200 (UTF-16); a name that is absent or
    // empty yields an empty string.
    const std::wstring key = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
    if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &chars) ||
        chars == 0) {
      return std::wstring();
    }
    // chars may count a terminating null, so wcsnlen cuts the value at the first null within
    // chars.
    return std::wstring(value, wcsnlen(value, chars));
  };
  EXPECT_EQ(text(L"OriginalFilename"), L"colvane-cli.exe");
  EXPECT_EQ(text(L"ProductName"), L"Colvane");
  EXPECT_EQ(text(L"ProductVersion"), L"" COLVANE_VERSION);
  EXPECT_EQ(text(L"FileDescription"), L"Colvane command-line tool");

  const Module exe;
  const std::string group = exe.Resource(RT_GROUP_ICON, 128);
  // The group icon data starts with a 6-byte header whose last two bytes are the image count, so
  // byte 4 is the low byte of that count.
  ASSERT_GE(group.size(), 6u);
  EXPECT_GE(static_cast<unsigned char>(group[4]), 1) << "at least one image";
}

}  // namespace
}  // namespace colvane::test
