// SPDX-License-Identifier: MIT
// sorvani-convert --csv -o FILE: the file is replaced whole, or stays as it was.

#include "RunConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the converter with --csv and -o on files in a fresh directory and checks that the target
// ends up either complete or exactly as before. The fixture creates the directory before each test
// and deletes it afterwards; most tests write a file there, append options to the shared Convert
// arguments, run the program, and then compare the file, the error text and the directory's names.
// Two tests start the process themselves, because they need a signal sent to it or standard output
// opened on the input file.
std::string Message(const std::string &text) { return "sorvani-convert: " + text + "\n"; }

class CsvOutputFile : public testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the six X in place with the name it chose.
        char name[] = "/tmp/sorvani-output-XXXXXX";
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // directory.
        ASSERT_NE(::mkdtemp(name), nullptr);
        m_directory = name;
    }
    void TearDown() override { fs::remove_all(m_directory); }

    std::string path(const std::string &name) const { return (m_directory / name).string(); }
    // The temporary stream is closed at the end of the statement, so the text is on its way to the
    // file before the converter starts. Existing content is replaced.
    static void write(const std::string &file, const std::string &text) { std::ofstream(file) << text; }
    // A file that is missing or cannot be opened reads as an empty string, the same as an empty
    // one.
    static std::string read(const std::string &file)
    {
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
    // The names in the directory: no temporary file may stay behind.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto &entry : fs::directory_iterator(m_directory))
            found.push_back(entry.path().filename().string());
        // directory_iterator promises no order, so the names are sorted to make them comparable.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path m_directory;
};

// Names neither an output nor an input: tests add them, and without an input file the program
// reads the text given to RunConverter.
const std::vector<std::string> Convert = {"--csv", "--column", "Betrag", "--from", "DEM", "--to", "EUR", "-d", "2"};

// Takes the arguments by value, so the shared Convert list stays unchanged for the next test.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string> &more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST_F(CsvOutputFile, ConvertsInPlace)
{
    const std::string kasse = path("kasse.csv");
    write(kasse, "Text;Betrag\nAuto;12.500\n");
    ::chmod(kasse.c_str(), 0640);
    // The same path is output and input. The point in 12.500 separates thousands here, so 12500 /
    // 1.95583 gives 6391,15.
    const ProgramResult result = RunConverter(With(Convert, {"-o", kasse, kasse}));
    EXPECT_EQ(result.exitCode, 0) << result;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(read(kasse), "Text;Betrag;Betrag (EUR)\nAuto;12.500;6391,15\n");
    // The word struct is required, since the function stat hides the type of the same name.
    struct stat status;
    ASSERT_EQ(::stat(kasse.c_str(), &status), 0);
    // 0640 differs from the 0600 that mkstemp uses and from the common default 0644, so a
    // replacement that did not copy the mode would show.
    EXPECT_EQ(status.st_mode & 07777, 0640u) << "the file keeps its permissions";
    EXPECT_EQ(names(), std::vector<std::string>{"kasse.csv"});
}

TEST_F(CsvOutputFile, BadCellsAreWrittenWithTheRest)
{
    const std::string out = path("aus.csv");
    const ProgramResult result = RunConverter(With(Convert, {"--output=" + out}), "Betrag\nx\n1\n");
    // A bad cell gives 1 but does not count as a broken run: the file is written, with that cell's
    // result left empty.
    EXPECT_EQ(result.exitCode, 1) << result;
    EXPECT_EQ(read(out), "Betrag;Betrag (EUR)\nx;\n1;0,51\n");
}

TEST_F(CsvOutputFile, LinkKeepsPointingToTheFile)
{
    const std::string file = path("kasse.csv"), link = path("link.csv");
    write(file, "Betrag\n1\n");
    fs::create_symlink(file, link);
    const ProgramResult result = RunConverter(With(Convert, {"-o" + link, link}));
    EXPECT_EQ(result.exitCode, 0) << result;
    // Renaming a new file over the link's own name would leave a regular file here and the old
    // content in kasse.csv.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(file), "Betrag;Betrag (EUR)\n1;0,51\n");
}

// Whatever ends a run early leaves the file as it was, and says so.
TEST_F(CsvOutputFile, FailedRunLeavesTheFileUntouched)
{
    const std::string kasse = path("kasse.csv");
    const std::string before = "Text;Betrag\nAuto;12.500\n";
    // The second case breaks off only in record 3, after record 2 has already been converted, so
    // it shows that finished records do not reach the file either.
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        int exitCode;
        std::string err;
    } cases[] = {
        {With(Convert, {"-o", kasse}), "Text;Summe\n", 65,
         Message("Die Kopfzeile hat keine Spalte \"Betrag\"; ihre Spalten sind 1 \"Text\", 2 \"Summe\". "
             "Steht die Kopfzeile weiter unten, nennt --header ihren Datensatz.")},
        {With(Convert, {"-o", kasse}), "Betrag\n1\n\"2\n", 65,
         Message("Datensatz 3: Das Anführungszeichen aus Zeile 3 der Eingabe wird bis zu ihrem Ende nicht "
                 "geschlossen; die Ausgabe endet vor diesem Datensatz.")},
        {With(Convert, {"-o", kasse, path("fehlt.csv")}), "", 66,
         Message("\"" + path("fehlt.csv") + "\" lässt sich nicht öffnen: Datei oder Verzeichnis nicht gefunden")},
    };
    for (const Case &run : cases) {
        // Written again for each case, so that one failing case does not spoil the next.
        write(kasse, before);
        const ProgramResult result = RunConverter(run.arguments, run.input);
        EXPECT_EQ(result.exitCode, run.exitCode) << result;
        // With exit code 66 the input could not be opened, and the program says nothing about the
        // output file.
        const std::string untouched = run.exitCode == 66 ? "" : Message("\"" + kasse + "\" bleibt unverändert.");
        EXPECT_EQ(result.err, run.err + untouched);
        EXPECT_EQ(read(kasse), before);
        EXPECT_EQ(names(), std::vector<std::string>{"kasse.csv"});
    }
}

TEST_F(CsvOutputFile, DirectoryThatCannotHoldItIsNamed)
{
    const std::string out = path("fehlt/aus.csv");
    const ProgramResult result = RunConverter(With(Convert, {"-o", out}), "Betrag\n1\n");
    EXPECT_EQ(result.exitCode, 74) << result;
    EXPECT_EQ(result.err, Message("\"" + out + "\" lässt sich nicht schreiben: Datei oder Verzeichnis nicht gefunden"));
}

// SIGINT while the program waits for more input: the file stays as it was,
// and the program ends by the signal.
TEST_F(CsvOutputFile, InterruptedRunLeavesTheFileUntouched)
{
    const std::string kasse = path("kasse.csv");
    write(kasse, "Betrag\n1\n");
    // The test keeps in.write open, so the program never sees the end of its input and goes on
    // waiting. The write end of err must be closed here, or reading it to the end would never
    // finish.
    Pipe in = MakePipe(), err = MakePipe();
    const int pid = SpawnConverter(With(Convert, {"-o", kasse}), in.read, STDOUT_FILENO, err.write);
    ::close(in.read);
    ::close(err.write);
    const std::string records = "Betrag\n100\n";
    ASSERT_EQ(::write(in.write, records.data(), records.size()), ssize_t(records.size()));
    // The temporary file beside it exists once the signals are caught.
    for (int waited = 0; names().size() < 2 && waited < 5000; waited += 10)
        ::usleep(10'000);
    // Two names are kasse.csv and the temporary file. The loop above waits up to five seconds in
    // steps of 10 ms; without this check the signal could arrive before the program handles it.
    ASSERT_EQ(names().size(), 2u);
    ::kill(pid, SIGINT);
    // Read to the end before in.write is closed, so only the signal can have ended the program.
    EXPECT_EQ(ReadToEndAndClose(err.read), Message("\"" + kasse + "\" bleibt unverändert."));
    ::close(in.write);
    // An end by signal is reported as the negative signal number, which tells it from an ordinary
    // exit code.
    EXPECT_EQ(WaitForExit(pid), -SIGINT);
    EXPECT_EQ(read(kasse), "Betrag\n1\n");
    EXPECT_EQ(names(), std::vector<std::string>{"kasse.csv"});
}

// A device is written directly, never replaced; a full one is named in German.
TEST_F(CsvOutputFile, FullDeviceIsWrittenDirectly)
{
    // On Linux every write to /dev/full fails with "no space left on device".
    const ProgramResult result = RunConverter(With(Convert, {"-o", "/dev/full"}), "Betrag\n1\n");
    EXPECT_EQ(result.exitCode, 74) << result;
    EXPECT_EQ(result.err, Message("Fehler beim Schreiben der Ausgabe: Kein Platz mehr auf dem Gerät"));
    struct stat status;
    ASSERT_EQ(::stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// The shell empties kasse.csv for "> kasse.csv" before the program starts:
// the program says so, and how to write it safely.
TEST_F(CsvOutputFile, RedirectionOntoTheInputIsNamed)
{
    const std::string kasse = path("kasse.csv");
    write(kasse, "");
    const int pid = [&] {
        const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // O_TRUNC does what the shell does for ">": the file is emptied before the converter
        // starts.
        const int out = ::open(kasse.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        Pipe err = MakePipe();
        // The file is both the named input and standard output; standard input is only /dev/null.
        const int started = SpawnConverter(With(Convert, {kasse}), in, out, err.write);
        ::close(in);
        ::close(out);
        ::close(err.write);
        EXPECT_EQ(ReadToEndAndClose(err.read),
                  Message("Die Standardausgabe ist die Eingabedatei \"" + kasse
                          + "\" selbst, und die Umleitung hat sie schon geleert; -o DATEI schreibt sicher, auch in "
                            "die Eingabedatei."));
        return started;
    }();
    EXPECT_EQ(WaitForExit(pid), 66);
}

} // namespace
