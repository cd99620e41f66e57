/*
 * Checks GetFromIni against a table of file contents: each case writes its text to Version.ini in
 * a temporary folder and looks up one section and key. The table pins the reading rules: names
 * compared without case, blanks trimmed, one matching pair of quotes removed, the first section
 * and first key winning, comment lines, a BOM and CRLF endings. Separate tests cover a missing
 * file, a folder in place of a file, and cutting long values at 254 characters without splitting a
 * UTF-8 character.
 */
#include "common/ini.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

class GetFromIniTest : public ::testing::Test {
  protected:
    // Binary mode writes BOM, CR and LF bytes unchanged; every call writes the same file name and
    // replaces what an earlier call wrote.
    std::filesystem::path write(const std::string& content) {
        const auto file = folder_.path() / "Version.ini";
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    TempFolder folder_;
};

struct IniCase {
    const char* name;
    const char* content;
    const char* section;
    const char* key;
    const char* expected;
};

// Lets googletest print a failing parameter by its case name instead of the raw struct bytes.
void PrintTo(const IniCase& c, std::ostream* os) {
    *os << c.name;
}

// "first section wins": the second [Version1] holds Version=2, but only the first is searched and
// it lacks the key, so the result is empty; quotes are removed only as a matching pair at both
// ends, keeping the blanks inside them.
const IniCase kCases[] = {
    {"plain", "[Version1]\nVersion=2.1\nupdate=http://u.example\n", "Version1", "Version", "2.1"},
    {"second key", "[Version1]\nVersion=2.1\nupdate=http://u.example\n", "Version1", "update",
     "http://u.example"},
    {"names ignore case", "[version1]\nVERSION=2.1\n", "VERSION1", "version", "2.1"},
    {"value keeps its case", "[Version1]\nVersion=Beta-X\n", "Version1", "Version", "Beta-X"},
    {"blanks around names and values", "  [ Version1 ]  \n  Version \t=  2.1  \n", "Version1",
     "Version", "2.1"},
    {"blanks inside a value stay", "[Version1]\nVersion= a  b \n", "Version1", "Version", "a  b"},
    {"double quotes removed", "[Version1]\nVersion=\"  2.1 \"\n", "Version1", "Version", "  2.1 "},
    {"single quote pair removed", "[Version1]\nVersion='2.1'\n", "Version1", "Version", "2.1"},
    {"unmatched quote kept", "[Version1]\nVersion=\"2.1\n", "Version1", "Version", "\"2.1"},
    {"lone quote kept", "[Version1]\nVersion=\"\n", "Version1", "Version", "\""},
    {"first key wins", "[Version1]\nVersion=1\nVersion=2\n", "Version1", "Version", "1"},
    {"first section wins", "[Version1]\nupdate=x\n[Version1]\nVersion=2\n", "Version1", "Version",
     ""},
    {"key of another section", "[Other]\nVersion=9\n[Version1]\nupdate=x\n", "Version1", "Version",
     ""},
    {"section after others", "[A]\nVersion=1\n[Version1]\nVersion=2\n", "Version1", "Version", "2"},
    {"missing section", "[Other]\nVersion=9\n", "Version1", "Version", ""},
    {"missing key", "[Version1]\nupdate=x\n", "Version1", "Version", ""},
    {"empty value", "[Version1]\nVersion=\n", "Version1", "Version", ""},
    {"key without equals sign", "[Version1]\nVersion\n", "Version1", "Version", ""},
    {"value with equals sign", "[Version1]\nVersion=a=b\n", "Version1", "Version", "a=b"},
    {"comment line", "[Version1]\n;Version=0\nVersion=3\n", "Version1", "Version", "3"},
    {"partial key never matches", "[Version1]\nVersions=3\n", "Version1", "Version", ""},
    {"BOM skipped", "\xEF\xBB\xBF[Version1]\nVersion=4\n", "Version1", "Version", "4"},
    {"CRLF", "[Version1]\r\nVersion=5\r\nupdate=u\r\n", "Version1", "Version", "5"},
    {"last line without newline", "[Version1]\nVersion=6", "Version1", "Version", "6"},
    {"UTF-8 value", "[Version1]\nVersion=版本 2\n", "Version1", "Version", "版本 2"},
    {"empty file", "", "Version1", "Version", ""},
};

class GetFromIniCases : public GetFromIniTest, public ::testing::WithParamInterface<IniCase> {};

TEST_P(GetFromIniCases, ReadsAsThePrivateProfileReader) {
    const IniCase& c = GetParam();
    EXPECT_EQ(GetFromIni(c.section, c.key, write(c.content)), c.expected);
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_',
// e.g. "names ignore case" becomes "names_ignore_case".
INSTANTIATE_TEST_SUITE_P(Table, GetFromIniCases, ::testing::ValuesIn(kCases),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST_F(GetFromIniTest, MissingFileGivesEmptyText) {
    EXPECT_EQ(GetFromIni("Version1", "Version", folder_.path() / "absent.ini"), "");
    // A path naming a folder must also give empty text.
    EXPECT_EQ(GetFromIni("Version1", "Version", folder_.path()), "");  // a folder, not a file
}

// 300 digits come back as their first 254.
TEST_F(GetFromIniTest, LongValueIsCutTo254Characters) {
    const std::string value(300, '7');
    EXPECT_EQ(GetFromIni("Version1", "Version", write("[Version1]\nVersion=" + value + "\n")),
              value.substr(0, 254));
}

// 300 three-byte characters make 900 bytes; the cut keeps 254 characters, that is 762 bytes, so
// the limit counts characters, not bytes.
TEST_F(GetFromIniTest, CutKeepsWholeUtf8Characters) {
    std::string value;
    for (int i = 0; i < 300; ++i) {
        value += "版";  // three bytes each
    }
    const std::string read =
        GetFromIni("Version1", "Version", write("[Version1]\nVersion=" + value + "\r\n"));
    EXPECT_EQ(read, value.substr(0, 254 * 3));
}

// With its quotes the value is 256 characters; getting all 254 back shows the quotes go first and
// the cut applies to what is left.
TEST_F(GetFromIniTest, QuotesAreRemovedBeforeTheCut) {
    const std::string value(254, 'q');
    EXPECT_EQ(GetFromIni("Version1", "Version", write("[Version1]\nVersion=\"" + value + "\"\n")),
              value);
}

}  // namespace
}  // namespace velloro
