// Runs trpt-host as a user would, in a folder that holds the sample's packages.
#pragma once

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "packer/packer.h"
#include "platform/encoding.h"
#include "support/temp_folder.h"

namespace zentrix::test {

namespace fs = std::filesystem;
using nlohmann::json;
using standin::ToUtf8;

inline const fs::path kBuild = BUILD_FOLDER;

class HostFixture : public testing::Test {
 protected:
  HostFixture() {
    for (const char* name : {"tender.vzk9", "limit.vzk9", "bid1.fjx9", "bid2.fjx9", "bid3.fjx9"}) {
      fs::copy(kBuild / "sample" / name, ToUtf8(folder.Path()));
    }
    fs::create_directory(ToUtf8(folder.Path(L"tmp")));
  }
  // Checks after each test that its runs left no temporary files. The members still exist while
  // this body runs, so the folder can be read.
  ~HostFixture() override { EXPECT_TRUE(fs::is_empty(ToUtf8(folder.Path(L"tmp")))); }

  // Commands start inside the folder, so their paths are relative to it. WEXITSTATUS has a meaning
  // only when the shell itself exited, so a program's death by a signal must reach it as the
  // shell's own status.
  int Shell(const std::string& command) {
    return WEXITSTATUS(std::system(("cd " + ToUtf8(folder.Path()) + " && " + command).c_str()));
  }

  // Gives the exit status.
  int Run(const std::string& arguments) {
    const int status =
        Shell("TMPDIR=tmp '" + (kBuild / "trpt-host").string() + "' " + arguments + " >out 2>err");
    out = folder.Read(L"out");
    err = folder.Read(L"err");
    return status;
  }

  json Evaluate(const std::string& arguments, int expectedStatus = 0) {
    EXPECT_EQ(Run(arguments + " --json"), expectedStatus) << err;
    return json::parse(out);
  }

  TempFolder folder;
  std::string out;
  std::string err;
};

// The status, then each count that is not 0.
inline std::string Verdict(const json& file) {
  // Status 4 with lack 1 and the other counts 0 gives "4 lack=1". The keys read here must be
  // present, since operator[] on a constant object does not handle a missing one.
  std::string text = file["status"].dump();
  for (const char* key :
       {"errors", "warnings", "logic_errors", "lack", "new", "mismatch", "renumbered"}) {
    if (file[key] != 0) text += std::string(" ") + key + "=" + file[key].dump();
  }
  return text;
}

}  // namespace zentrix::test
