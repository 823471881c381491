// One job, two roads: typed into the job detail and additional-file dialogs
// (the front end without a toolkit), and imported by colvane-cli. Both ask
// the same checks (job/job_validation.h), so each job gets the same verdict
// with the same text, and the field the dialog puts the focus on is the key
// import names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/dlg_settei_huka_file.h"
#include "dialogs/dlg_shousai.h"
#include "memory_host.h"
#include "platform/text/cp932.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

namespace colvane::test {
namespace {

struct HukaInput {
  std::string file;  // UTF-8
  int base_key = 1;
  int huka_key = 1;
};

struct JobInput {
  const char* what;
  std::string name;  // UTF-8
  std::string input;
  std::string output;
  int add = 0;
  std::vector<HukaInput> files;
  const char* refused = nullptr;  // the warning (UTF-8), or nothing when the job is taken
};

struct Verdict {
  std::string warning;  // UTF-8; "" when the job was taken
  std::string key;      // the JSON key of the field at fault
};

void Type(DialogBase& dialog, int id, std::string_view utf8) { dialog.Edit(id)->SetText(Sjis(utf8)); }

// The JSON key of the control that holds the focus after a refusal.
std::string KeyOfFocus(const DialogBase& dialog, int huka_file) {
  using S = CDlgShousai;
  using H = CDlgSetteiHukaFile;
  const std::string element = "hukaFiles[" + std::to_string(huka_file) + "].";
  const std::vector<std::pair<int, std::string>> detail_keys = {
      {S::kIdJobName, "name"},       {S::kIdInputFile, "inputFile"},
      {S::kIdOutputFile, "outputFile"}, {S::kIdHukaList, "hukaFiles"},
      {S::kIdHukaNew, "hukaFiles"},
  };
  const std::vector<std::pair<int, std::string>> file_keys = {
      {H::kIdFileName, element + "fileName"},
      {H::kIdBaseKeyPos, element + "baseKeyPos"},
      {H::kIdHukaKeyPos, element + "hukaKeyPos"},
  };
  const bool file_dialog = dynamic_cast<const H*>(&dialog) != nullptr;
  for (const auto& [id, key] : file_dialog ? file_keys : detail_keys) {
    if (dialog.Control(id)->HasFocus()) return key;
  }
  return "(no field)";
}

Verdict RefusedBy(const MemoryUi& ui, const DialogBase& dialog, int huka_file) {
  return {cp932::ToUtf8(ui.messages.front().text), KeyOfFocus(dialog, huka_file)};
}

// The job as a person types it: the job detail dialog's boxes, each
// additional file added through 新規登録 and confirmed in its own dialog,
// then 設定して戻る.
Verdict ThroughTheDialogs(const JobInput& job, const std::string& job_dir) {
  using S = CDlgShousai;
  using H = CDlgSetteiHukaFile;
  MemoryUi ui;
  CGyoumumeiListData entry;
  CGyoumuData data;
  std::vector<CHukaFileData> files;
  const auto type_detail = [&](S& detail) {
    Type(detail, S::kIdJobName, job.name);
    Type(detail, S::kIdInputFile, job.input);
    Type(detail, S::kIdOutputFile, job.output);
    detail.Button(S::kIdAddHukaItems)->SetChecked(false);
    if (job.add == 1) MemoryUser(detail).Click(S::kIdAddHukaItems);
  };
  {
    S detail(&entry, &data, &files, job_dir, ui);
    detail.Create();
    detail.Host().Show();
    type_detail(detail);
    for (std::size_t i = 0; i < job.files.size(); ++i) {
      // 新規登録 warns about a sixth file, else opens the file's dialog
      // (which this front end closes at once: the file is typed below). It
      // takes files only when enabled and a base file is named.
      if (!detail.Control(S::kIdHukaNew)->IsEnabled() || job.input.empty()) break;
      MemoryUser(detail).Click(S::kIdHukaNew);
      if (!ui.messages.empty()) return RefusedBy(ui, detail, static_cast<int>(i));
      CHukaFileData element;
      H file(&element, "", ui);
      file.Create();
      file.Host().Show();
      Type(file, H::kIdFileName, job.files[i].file);
      Type(file, H::kIdBaseKeyPos, std::to_string(job.files[i].base_key));
      Type(file, H::kIdHukaKeyPos, std::to_string(job.files[i].huka_key));
      MemoryUser(file).Click(kIdConfirm);
      if (!ui.messages.empty()) return RefusedBy(ui, file, static_cast<int>(i));
      EXPECT_FALSE(file.IsShown());
      files.push_back(element);
    }
  }
  // The detail dialog shows the files added so far as its rows.
  S detail(&entry, &data, &files, job_dir, ui);
  detail.Create();
  detail.Host().Show();
  type_detail(detail);
  MemoryUser(detail).Click(kIdConfirm);
  if (!ui.messages.empty()) return RefusedBy(ui, detail, -1);
  EXPECT_FALSE(detail.IsShown());
  return {};
}

std::string JsonText(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string JsonOf(const JobInput& job) {
  std::string files;
  for (const HukaInput& f : job.files) {
    if (!files.empty()) files += ",";
    files += "{\"fileName\":" + JsonText(f.file) + ",\"baseKeyPos\":" + std::to_string(f.base_key) +
             ",\"hukaKeyPos\":" + std::to_string(f.huka_key) + "}";
  }
  return "{\"name\":" + JsonText(job.name) + ",\"inputFile\":" + JsonText(job.input) +
         ",\"outputFile\":" + JsonText(job.output) + ",\"addHukaItems\":" + std::to_string(job.add) +
         ",\"hukaFiles\":[" + files + "]}";
}

// The key of import's message: what stands before ": " on its last line.
Verdict ThroughImport(const JobInput& job, const TempDir& dir) {
  TempDir json_dir;
  json_dir.Write("job.json", JsonOf(job));
  const CliResult r = RunCli({"import", "--dir", dir.Utf8(), json_dir.Utf8("job.json")});
  if (r.status == 0) return {};
  EXPECT_EQ(r.status, 1) << r.err;
  Verdict v;
  const std::string marker = "警告: ";
  const std::size_t at = r.err.find(marker);
  if (at == std::string::npos) {
    ADD_FAILURE() << r.err;
    return v;
  }
  const std::size_t from = at + marker.size();
  v.warning = r.err.substr(from, r.err.find('\n', from) - from);
  const std::string file_prefix = json_dir.Utf8("job.json") + ": ";
  const std::size_t detail = r.err.find(file_prefix);
  if (detail != std::string::npos) {
    const std::size_t key_from = detail + file_prefix.size();
    v.key = r.err.substr(key_from, r.err.find(": ", key_from) - key_from);
  }
  return v;
}

TEST(JobChecksDifferential, TheDialogsAndImportGiveOneVerdict) {
  const char* missing = "入力データが正しくありません";
  const char* wrong = "入力データに誤りがあります";
  const std::vector<HukaInput> six = {{"1.csv"}, {"2.csv"}, {"3.csv"}, {"4.csv"}, {"5.csv"}, {"6.csv"}};
  const JobInput cases[] = {
      {"complete", "月次", "in.csv", "out.csv", 0, {}},
      {"complete with two files", "月次", "in.csv", "out.csv", 1, {{"a.csv", 3, 1}, {"b.csv", 4, 2}}},
      {"positions 0", "月次", "in.csv", "out.csv", 1, {{"a.csv", 0, 0}}},
      {"five files", "月次", "in.csv", "out.csv", 1, {six.begin(), six.end() - 1}},
      {"no name", "", "in.csv", "out.csv", 0, {}, missing},
      {"no base file", "月次", "", "out.csv", 0, {}, missing},
      {"no output file", "月次", "in.csv", "", 0, {}, missing},
      {"nothing at all", "", "", "", 1, {}, missing},
      {"files asked, none given", "月次", "in.csv", "out.csv", 1, {}, missing},
      {"a file without a path", "月次", "in.csv", "out.csv", 1, {{""}}, wrong},
      {"a second file with a negative base key", "月次", "in.csv", "out.csv", 1, {{"a.csv"}, {"b.csv", -1, 1}},
       wrong},
      {"a negative additional key", "月次", "in.csv", "out.csv", 1, {{"a.csv", 1, -5}}, wrong},
      {"a sixth file", "月次", "in.csv", "out.csv", 1, six, "付加ファイルは５個を超えることができません"},
      {"a bad file before the empty name", "", "in.csv", "out.csv", 1, {{"a.csv", -1, 1}}, wrong},
      {"a good file, then the empty output", "月次", "in.csv", "", 1, {{"a.csv"}}, missing},
      {"a name that leaves the folder", "../x", "in.csv", "out.csv", 0, {}, "業務名に「\\」や「/」は使えません"},
  };
  for (const JobInput& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dialog_dir;
    TempDir import_dir;
    const Verdict by_dialogs = ThroughTheDialogs(c, dialog_dir.Dir());
    const Verdict by_import = ThroughImport(c, import_dir);
    EXPECT_EQ(by_dialogs.warning, c.refused ? c.refused : "");
    EXPECT_EQ(by_import.warning, by_dialogs.warning);
    EXPECT_EQ(by_import.key, by_dialogs.key);
  }
}

}  // namespace
}  // namespace colvane::test
