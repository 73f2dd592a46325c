// Which libraries the host accepts: the entry, its version, the table's size and its mandatory
// entries.
#include "platform/plugin/opened_library.h"

#include <gtest/gtest.h>

#include <QFile>
#include <string>

#include "testkit/plugin/fake_carvesh_folder.h"

namespace {

using plugin::LibraryRefusal;
using plugin::OpenedLibrary;
using testkit::FakeCarveshFolder;

// One fake set up by its script, with the refusal expected for it; None stands for a library that
// is accepted.
struct ScriptCase {
  const char* name;
  std::string script;
  LibraryRefusal refusal;
};

// gtest finds this by the argument's namespace and prints the case name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class ScriptedLibrary : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptedLibrary, IsAcceptedOrRefusedForItsTable) {
  FakeCarveshFolder folder;
  ASSERT_TRUE(folder.Valid());
  ASSERT_TRUE(folder.WriteScript(QString::fromStdString(GetParam().script)));
  const OpenedLibrary::Opened opened = OpenedLibrary::Open(folder.ToolsPath() + "/Carvesh.so");
  EXPECT_EQ(opened.refusal, GetParam().refusal);
  // The library pointer is set exactly when nothing was refused, so a caller can test either one.
  EXPECT_EQ(opened.library != nullptr, GetParam().refusal == LibraryRefusal::None);
  // Holds for refused tables as well: judging a library takes one call of its entry and creates no
  // plug-in object.
  EXPECT_EQ(folder.LogLines(), QStringList{"entry 1"})
      << "the entry is asked once, nothing created";
}

// The size cases sit below the limit: 8 bytes, and a table shorter than CarveshApi by one pointer,
// which on a 64-bit system means 8 bytes less than the full size. A missing entry is refused only
// when it is mandatory; without GetBaoInfo and ShowGif the library is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Tables, ScriptedLibrary,
    ::testing::Values(
        ScriptCase{"Complete", "", LibraryRefusal::None},
        ScriptCase{"OptionalEntriesMissing", "entry-missing GetBaoInfo\nentry-missing ShowGif\n",
                   LibraryRefusal::None},
        ScriptCase{"OtherVersion", "entry-version 2\n", LibraryRefusal::WrongVersion},
        ScriptCase{"EntryRefusesHostVersion", "entry-fail\n", LibraryRefusal::EntryFailed},
        ScriptCase{"TableOfOnlyTwoFields", "entry-table-size 8\n", LibraryRefusal::TableTooSmall},
        ScriptCase{"TableOneEntryShort",
                   "entry-table-size " + std::to_string(sizeof(CarveshApi) - sizeof(void*)) + "\n",
                   LibraryRefusal::TableTooSmall},
        ScriptCase{"InitdllMissing", "entry-missing Initdll\n", LibraryRefusal::MandatoryMissing},
        ScriptCase{"GetSendBuffMissing", "entry-missing GetSendBuff\n",
                   LibraryRefusal::MandatoryMissing},
        ScriptCase{"InitExitMissing", "entry-missing InitExit\n",
                   LibraryRefusal::MandatoryMissing}),
    [](const auto& test) { return std::string(test.param.name); });

// Each path fails at a different check, and the exact reason matters, not just the refusal. A
// folder and a missing name both count as no file, while a text file gets as far as the system's
// loader and fails there.
TEST(OpenedLibrary, RefusesFilesThatAreNoPluginLibrary) {
  FakeCarveshFolder folder(FakeCarveshFolder::Install::None);
  ASSERT_TRUE(folder.Valid());
  const QString notALibrary = folder.ToolsPath() + "/Carvesh.so";
  {
    // The inner scope closes the file, so its text is on disk before Open looks at it.
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is text, not a shared library\n");
  }
  // The relative path is refused for being relative, whatever the current directory holds. The
  // last library does load but exports no plug-in entry; its path comes in through a macro.
  const struct {
    QString path;
    LibraryRefusal refusal;
  } cases[] = {
      {notALibrary, LibraryRefusal::NotLoadable},
      {folder.ToolsPath() + "/Missing.so", LibraryRefusal::NotAFile},
      {folder.ToolsPath(), LibraryRefusal::NotAFile},
      {"plugin/tools/Carvesh.so", LibraryRefusal::NotAbsolute},
      {QStringLiteral(MORVAST_CARVESH_WITHOUT_ENTRY), LibraryRefusal::NoEntry},
  };
  for (const auto& c : cases) {
    const OpenedLibrary::Opened opened = OpenedLibrary::Open(c.path);
    EXPECT_EQ(opened.refusal, c.refusal) << c.path.toStdString();
    // No refusal may hand back a library, not even where the file itself could be loaded.
    EXPECT_EQ(opened.library, nullptr) << c.path.toStdString();
  }
}

}  // namespace
