// Worker processes on Windows: CreateProcessW, then waits in steps so that
// the bound and the stop flag are seen while the child runs. Every child is
// in one job that ends its processes when its last handle closes: the
// caller's, which the system closes when the caller dies.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "platform/last_error_windows.h"

namespace zorvik {
namespace platform {

namespace {

// The wait returns as soon as the child ends, so this step delays only the sight of the stop flag
// and the time bound.
constexpr DWORD kPollStepMilliseconds = 5;

// NTSTATUS codes of severity "error" (0xC...) are what an unhandled exception
// leaves as the exit code: an access violation is 0xC0000005.
constexpr DWORD kErrorSeverity = 0xC0000000;

// Converts UTF-8 in two calls, the first for the size alone. The length is passed explicitly, so
// no terminator is counted; the empty text returns early because the conversion fails on a length
// of 0.
std::wstring Wide(const std::string& text) {
  if (text.empty()) {
    return {};
  }
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// One argument as the C runtime's command-line parser reads it back: in
// quotes, with the backslashes before a quote, and before the closing one,
// doubled.
std::wstring Quoted(const std::wstring& argument) {
  // Backslashes alone need no quoting, as they are special only before a quote. An empty argument
  // does need it, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  // Backslashes are held back until the next character shows whether they must be doubled. One
  // backslash before a quote becomes 2 * 1 + 1 = 3, the last of which escapes the quote; one
  // before a letter stays single.
  for (const wchar_t character : argument) {
    if (character == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(character == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(character);
  }
  // Keeps the closing quote from being escaped: an argument ending in one backslash, such as C:\my
  // dir\, ends in two before the quote.
  quoted.append(backslashes * 2, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

// A standard handle of the caller that the child can inherit; null when the
// caller has none.
HANDLE Inheritable(HANDLE handle) {
  // The copy is made inheritable and the original handle keeps its own setting. The caller of this
  // function must close the copy.
  HANDLE copy = nullptr;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                      DUPLICATE_SAME_ACCESS) == 0) {
    return nullptr;
  }
  return copy;
}

HANDLE NullDevice() {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE device = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with INVALID_HANDLE_VALUE; null instead lets CloseIfOpen test for
  // one value only.
  return device == INVALID_HANDLE_VALUE ? nullptr : device;
}

// The caller's environment with `added` in place of its entries of the same
// names (which Windows compares without case), as CreateProcessW's block:
// each entry ended by a null, and the block by one more. Empty: the caller's.
std::wstring EnvironmentWith(const std::vector<std::string>& added) {
  if (added.empty()) {
    return {};
  }
  std::vector<std::wstring> names;
  for (const std::string& entry : added) {
    names.push_back(Wide(entry.substr(0, entry.find('=') + 1)));
  }
  std::wstring block;
  wchar_t* const strings = GetEnvironmentStringsW();
  // Entries such as "=C:=C:\\" name a drive's folder: their name's '=' is not the first.
  for (const wchar_t* entry = strings; entry != nullptr && *entry != L'\0';
       entry += wcslen(entry) + 1) {
    const std::wstring text(entry);
    const std::wstring name = text.substr(0, text.find(L'=', 1) + 1);
    bool replaced = false;
    for (const std::wstring& other : names) {
      replaced = replaced || _wcsicmp(name.c_str(), other.c_str()) == 0;
    }
    if (!replaced) {
      block += text;
      block.push_back(L'\0');
    }
  }
  if (strings != nullptr) {
    FreeEnvironmentStringsW(strings);
  }
  for (const std::string& entry : added) {
    block += Wide(entry);
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

void CloseIfOpen(HANDLE handle) {
  if (handle != nullptr) {
    CloseHandle(handle);
  }
}

// The job, made once and never closed; its handle is not inherited, so that
// no child keeps the job alive. Null when the system gave none: the children
// then run without it.
HANDLE ChildrenJob() {
  static const HANDLE job = [] {
    const HANDLE made = CreateJobObjectW(nullptr, nullptr);
    if (made == nullptr) {
      return made;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits) ==
        0) {
      CloseHandle(made);
      return HANDLE{nullptr};
    }
    return made;
  }();
  return job;
}

ChildOutcome Ended(DWORD code) {
  ChildOutcome outcome;
  // Both top bits must be set: 0xC0000005 is a crash, while 3, or 0x80000003 with just one of
  // them, counts as an exit.
  if ((code & kErrorSeverity) == kErrorSeverity) {
    outcome.end = ChildEnd::Crashed;
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(code));
    outcome.description = std::string("crashed: exception ") + text;
    return outcome;
  }
  outcome.end = ChildEnd::Exited;
  outcome.status = static_cast<int>(code);
  outcome.description = "exited with status " + std::to_string(outcome.status);
  return outcome;
}

}  // namespace

ChildOutcome RunChild(const std::vector<std::string>& arguments, const ChildSettings& settings) {
  ChildOutcome outcome;
  if (arguments.empty()) {
    outcome.description = "could not be started: no program";
    return outcome;
  }
  std::wstring commandLine;
  for (const std::string& argument : arguments) {
    commandLine += (commandLine.empty() ? L"" : L" ") + Quoted(Wide(argument));
  }
  const std::wstring program = Wide(arguments[0]);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inheritable(GetStdHandle(STD_INPUT_HANDLE));
  startup.hStdOutput =
      settings.discardOutput ? NullDevice() : Inheritable(GetStdHandle(STD_OUTPUT_HANDLE));
  startup.hStdError = Inheritable(GetStdHandle(STD_ERROR_HANDLE));
  std::wstring environment = EnvironmentWith(settings.environment);
  PROCESS_INFORMATION process{};
  // Suspended until it is in the job, so that nothing it starts escapes it.
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT,
                                      environment.empty() ? nullptr : environment.data(), nullptr,
                                      &startup, &process);
  const std::string startError = started == 0 ? LastErrorText() : "";
  CloseIfOpen(startup.hStdInput);
  CloseIfOpen(startup.hStdOutput);
  CloseIfOpen(startup.hStdError);
  if (started == 0) {
    outcome.description = "could not be started: " + startError;
    return outcome;
  }
  const HANDLE job = ChildrenJob();
  if (job != nullptr) {
    (void)AssignProcessToJobObject(job, process.hProcess);
  }
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);

  const auto start = std::chrono::steady_clock::now();
  const auto bound = std::chrono::duration<double>(settings.timeoutSeconds);
  for (;;) {
    const DWORD waited = WaitForSingleObject(process.hProcess, kPollStepMilliseconds);
    if (waited == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(process.hProcess, &code);
      CloseHandle(process.hProcess);
      return Ended(code);
    }
    if (waited == WAIT_FAILED) {
      outcome.end = ChildEnd::Crashed;
      outcome.description = "was lost: " + LastErrorText();
      break;
    }
    if (settings.stop != nullptr && settings.stop->load() != 0) {
      outcome.end = ChildEnd::Stopped;
      outcome.description = "was ended on an interrupt";
      break;
    }
    if (settings.timeoutSeconds > 0.0 && std::chrono::steady_clock::now() - start > bound) {
      outcome.end = ChildEnd::TimedOut;
      outcome.description = "ran past its time bound and was ended";
      break;
    }
  }
  TerminateProcess(process.hProcess, 1);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hProcess);
  return outcome;
}

std::string OwnExecutable(std::string& error) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      error = "cannot find the program's own executable: " + LastErrorText();
      return "";
    }
    // A path that does not fit is cut and its length given as the full buffer size, so only a
    // smaller length proves it whole. Otherwise the buffer doubles, from 260 to 520 and on, and
    // the call is repeated.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  // As in Wide, the first call only measures, and the explicit length keeps a terminator out of
  // the result.
  const int size = WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), narrow.data(), size,
                      nullptr, nullptr);
  return narrow;
}

}  // namespace platform
}  // namespace zorvik
