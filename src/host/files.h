// Files and folders. Paths take '\' and '/', also doubled, and an existing file or folder is found
// whatever its letter case. A failure is a false or null result; GetWin32LastError says why.
#pragma once

#include <memory>

#include "host/text.h"

// The few calls that go straight to the operating system.
namespace win32 {

// An open file, closed with its last handle.
class File;
using FileHandle = std::shared_ptr<File>;

enum class FileAccess {
  Read,     // An existing regular file; none is created.
  Replace,  // New content, written beside the file, which stays as it is until that is committed.
};

FileHandle CreateFileW(TextView path, FileAccess access);
// Replaces the target as a whole. Copying a file onto itself succeeds and changes nothing.
[[nodiscard]] bool CopyFileW(TextView source, TextView target);
bool DeleteFileW(TextView path);
// Ends in a separator.
CString GetTempPathW();
// A value of an INI file, or `fallback` when the file, the section or the key is missing.
CString GetPrivateProfileStringW(TextView section, TextView key, TextView fallback, TextView path);

class Window;
enum class Answer { Yes, No, Dismissed };

// May be null.
Window* GetActiveWindow();
// Asks a question with yes and no buttons and the question icon.
Answer MessageBoxW(Window* owner, TextView question, TextView caption);

}  // namespace win32

namespace karbel::commkit {

struct CFileToolkit {
  static bool FileExist(TextView path);
  static bool DirectoryExist(TextView path);
  // Creates the folders above it too. True when the folder exists afterwards.
  static bool CreateDirectoryW(TextView folder);
  // Silently removes a folder with all that it holds.
  static bool DeleteToRecycle(TextView folder);
  // The paths of the files directly in the folder, in name order.
  static CTextArray ReadDirectory(TextView folder);

  // The rest only works on the text of a path.

  // The folder, ending in a separator.
  static CString FormatDirectory(TextView folder);
  // The path with single '/' separators: two spellings of one path come out equal.
  static CString FormatFilename(TextView path);
  // "a/b/c.trpt" gives "a/b", "c.trpt", "c" and ".trpt".
  static CString GetFileDirectory(TextView path);
  static CString GetFileLogicName(TextView path);
  static CString GetFileBaseName(TextView path);
  static CString GetFileExtendName(TextView path);
};

// Keeps other programs off a file for as long as it lives. Its holder may still read and copy it.
class CFileMonopolize {
 public:
  // Lets go of the file held so far. False when this one is read-only or held by another program.
  [[nodiscard]] bool reset(TextView path);

 private:
  win32::FileHandle file_;
};

struct CLibToolkit {
  // The folder of the running program, ending in a separator.
  static CString GetAppModulePath();
  static CString CreateGuid();
  // The system's text for this thread's last failed file operation.
  static CString GetWin32LastError();
};

}  // namespace karbel::commkit

using karbel::commkit::CFileMonopolize;
using karbel::commkit::CFileToolkit;
using karbel::commkit::CLibToolkit;
