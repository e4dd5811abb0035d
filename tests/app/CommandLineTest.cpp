// SPDX-License-Identifier: GPL-3.0-or-later
// The installed command line, run as a person runs it: the program itself
// with its arguments, the password on standard input.
#include "SampleDiary.h"
#include "TempDir.h"

#include <QDir>
#include <QProcess>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// What a run leaves behind: the exit status, or -1 when the program did not exit normally, and the
// decoded standard output and standard error. On a terminal both streams arrive together in out.
struct Outcome {
    int status = -1;
    QString out;
    QString error;
};

// Runs the program with no display of any kind, as from a plain terminal.
Outcome orendel(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    // Removing these variables leaves the program no display to connect to, so each run shows
    // whether it works without one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORENDEL_BINARY), arguments);
    // The input is written whole and the channel is closed, so reading standard input reaches end
    // of file after it instead of waiting.
    process.write(input);
    process.closeWriteChannel();
    // Waits sixty seconds; on timeout the failure is recorded, but the function still returns
    // whatever output there is.
    if (!process.waitForFinished(60000))
        ADD_FAILURE() << "orendel did not end";
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Runs the program on a terminal of its own, as a person at a terminal runs
// it: once it asks for the password, types `password` and a Return. The
// terminal shows standard output and standard error together.
Outcome orendelOnTerminal(const QStringList& arguments, const QByteArray& password) {
    // execv needs a null-terminated array of char pointers; bytes owns the storage they point to
    // and must outlive the call.
    std::vector<QByteArray> bytes{QByteArrayLiteral(ORENDEL_BINARY)};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int terminal = -1;
    // forkpty gives the child a new pseudo-terminal as its standard streams and returns the
    // parent's end in terminal.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Outcome outcome;
    QByteArray shown;
    char buffer[4096];
    bool typed = false;
    // A program that waits for more than a minute is stuck: it is ended.
    pollfd readable{terminal, POLLIN, 0};
    // Reads until the child closes the terminal, a read fails, or sixty seconds pass with nothing
    // to read.
    for (ssize_t n;
         ::poll(&readable, 1, 60000) > 0 && (n = ::read(terminal, buffer, sizeof buffer)) > 0;) {
        shown.append(buffer, n);
        // Types the password only once, at the first prompt; later output that still contains the
        // prompt text gets no second answer.
        if (!typed && shown.contains("Password: ")) {
            const QByteArray line = password + '\n';
            EXPECT_EQ(::write(terminal, line.constData(), static_cast<size_t>(line.size())),
                      line.size());
            typed = true;
        }
    }
    ::close(terminal);
    ::kill(child, SIGKILL);
    // The child is killed in case it is still running, then reaped; its status counts only if it
    // exited by itself.
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = QString::fromUtf8(shown);
    return outcome;
}

class CommandLineTest : public testing::Test {
protected:
    // The sample diary goes into its own subfolder, and out is left absent, so each test can check
    // whether an export created it.
    CommandLineTest()
        : diary(dir.filePath(QStringLiteral("diary"))), out(dir.filePath(QStringLiteral("out"))) {
        QDir().mkpath(diary);
        SampleDiary::write(diary + QLatin1Char('/'));
    }

    // Adds the password line to standard input because --password-stdin is passed; more lets a
    // test append options such as --force.
    Outcome exportHtml(const QByteArray& password, const QStringList& more = {}) const {
        return orendel(QStringList{QStringLiteral("export"), QStringLiteral("--format"),
                                   QStringLiteral("html"), QStringLiteral("--out"), out,
                                   QStringLiteral("--data-dir"), diary,
                                   QStringLiteral("--password-stdin")} +
                           more,
                       password + '\n');
    }
    // search is passed no password option; the password still goes on standard input.
    Outcome search(const QStringList& words,
                   const QByteArray& password = SampleDiary::Password) const {
        return orendel(QStringList{QStringLiteral("search"), QStringLiteral("--data-dir"), diary} +
                           words,
                       password + '\n');
    }

    TempDir dir;
    QString diary;
    QString out;
};

} // namespace

TEST(CommandLineOptionsTest, HelpAndVersionAnswerWithoutADisplay) {
    // The help text is checked only for option and command names, not for its exact wording.
    const Outcome help = orendel({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"--data-dir", "export", "search", "--version"})
        EXPECT_TRUE(help.out.contains(QLatin1String(part))) << part;
    const Outcome exportHelp = orendel({QStringLiteral("export"), QStringLiteral("--help")});
    EXPECT_EQ(exportHelp.status, 0);
    for (const char* part : {"--format", "--out", "--from", "--to", "--force", "--password-stdin"})
        EXPECT_TRUE(exportHelp.out.contains(QLatin1String(part))) << part;
    const Outcome version = orendel({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("orendel 0."))) << qPrintable(version.out);
}

TEST(CommandLineOptionsTest, ArgumentsItCannotUseExitWithAReason) {
    struct Case {
        QStringList arguments;
        const char* reason;
    };
    // Each case gives one bad input: an unknown command, an unknown option, an unsupported format,
    // a missing --out, month 13, and search with no words.
    const Case cases[] = {
        {{QStringLiteral("frobnicate")}, "Unknown command \"frobnicate\""},
        {{QStringLiteral("--bogus")}, "bogus"},
        {{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("docx"),
          QStringLiteral("--out"), QStringLiteral("/tmp/x")},
         "--format wants"},
        {{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("html")},
         "--out wants"},
        {{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("html"),
          QStringLiteral("--out"), QStringLiteral("/tmp/x"), QStringLiteral("--from"),
          QStringLiteral("2026-13-01")},
         "YYYY-MM-DD"},
        {{QStringLiteral("search")}, "Give the words"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const Outcome run = orendel(c.arguments);
        // Every rejected argument list ends with status 2 and a reason on standard error.
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.error.contains(QLatin1String(c.reason))) << qPrintable(run.error);
    }
}

TEST_F(CommandLineTest, ExportWritesTheFolderAndSummarisesWhatWasLeftOut) {
    const Outcome run = exportHtml(SampleDiary::Password);
    EXPECT_EQ(run.status, 0) << qPrintable(run.error);
    // The summary goes to standard error, and the page of another password is named by its date
    // instead of failing the export.
    EXPECT_TRUE(run.error.contains(QStringLiteral("Exported 4 days to"))) << qPrintable(run.error);
    EXPECT_TRUE(
        run.error.contains(QStringLiteral("2026-03-05: The page belongs to another password")));
    EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("index.html"))));
}

TEST_F(CommandLineTest, AWrongPasswordWritesNothing) {
    const Outcome run = exportHtml("not-the-password");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.error.contains(QStringLiteral("Incorrect password"))) << qPrintable(run.error);
    // A wrong password ends with status 1 before the output folder is created.
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(CommandLineTest, ASecondExportNeedsForce) {
    ASSERT_EQ(exportHtml(SampleDiary::Password).status, 0);
    const Outcome again = exportHtml(SampleDiary::Password);
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.error.contains(QStringLiteral("--force"))) << qPrintable(again.error);
    // With --force, the same export over the existing folder succeeds.
    EXPECT_EQ(exportHtml(SampleDiary::Password, {QStringLiteral("--force")}).status, 0);
}

TEST_F(CommandLineTest, SearchPrintsTheDaysAndTellsByItsStatus) {
    struct Case {
        QStringList words;
        QByteArray password;
        int status;
        const char* out;
    };
    const Case cases[] = {
        {{QStringLiteral("BOLDLY")}, SampleDiary::Password, 0, "2026-03-01\n"},
        {{QStringLiteral("crimson"), QStringLiteral("lighthouse")},
         SampleDiary::Password,
         0,
         "2026-03-01\n"},
        {{QStringLiteral("m")}, SampleDiary::Password, 0, "2026-03-01\n2026-03-02\n2026-04-10\n"},
        {{QStringLiteral("Unseen")}, SampleDiary::Password, 1, ""},
        {{QStringLiteral("Boldly")}, "wrong", 2, ""},
    };
    // Status is 0 when days are found, 1 when none match, and 2 for a wrong password. Case does
    // not matter, and a single letter can match several days.
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.words.join(u' ')));
        const Outcome run = search(c.words, c.password);
        EXPECT_EQ(run.status, c.status) << qPrintable(run.error);
        EXPECT_EQ(run.out, QLatin1String(c.out));
    }
}

} // namespace orendel

namespace orendel {

TEST_F(CommandLineTest, OnATerminalThePasswordIsAskedWithoutEchoAndProgressIsABar) {
    const Outcome found = orendelOnTerminal(
        {QStringLiteral("search"), QStringLiteral("--data-dir"), diary, QStringLiteral("pelican")},
        SampleDiary::Password);
    EXPECT_EQ(found.status, 0);
    EXPECT_TRUE(found.out.contains(QStringLiteral("2026-03-01"))) << qPrintable(found.out);
    // The password typed at the prompt must not appear on the terminal, which shows it was not
    // echoed.
    EXPECT_FALSE(found.out.contains(QString::fromLatin1(SampleDiary::Password)))
        << qPrintable(found.out);

    const Outcome exported = orendelOnTerminal(
        {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("text"),
         QStringLiteral("--out"), out, QStringLiteral("--data-dir"), diary},
        SampleDiary::Password);
    EXPECT_EQ(exported.status, 0);
    // A finished bar is thirty # signs, followed by the count of five days out of five.
    EXPECT_TRUE(exported.out.contains(QStringLiteral("Exporting [") +
                                      QString(30, QLatin1Char('#')) + QStringLiteral("] 5/5 days")))
        << qPrintable(exported.out);
}

} // namespace orendel
