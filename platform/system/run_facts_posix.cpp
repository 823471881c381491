/*
 * Gives the run facts on POSIX. The time comes from the C clock and is made local with localtime_r
 * and strftime. The user and host names come from the password database and gethostname, each
 * turned into CP932 or "?".
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "platform/system/run_facts.h"
#include "platform/text/cp932.h"

namespace colvane {

std::int64_t UnixNow() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::string LocalTimeText(std::int64_t unix_seconds) {
  const std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  if (::localtime_r(&t, &local) == nullptr) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return text;
}

namespace {

std::string Cp932OrUnknown(const char* utf8) {
  if (utf8 == nullptr || *utf8 == '\0') return "?";
  return cp932::FromUtf8(utf8).value_or("?");
}

}  // namespace

std::string UserAtMachine() {
  // The account the process runs as, not what the environment claims.
  const char* user = nullptr;
  struct passwd* pw = ::getpwuid(::geteuid());
  if (pw != nullptr) user = pw->pw_name;
  char host[256] = {};
  // The last byte of host is never written, so a name cut off at the buffer's end is still
  // terminated.
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return Cp932OrUnknown(user) + "@" + Cp932OrUnknown(host);
}

}  // namespace colvane
