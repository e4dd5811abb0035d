#include "app/DataDirectory.h"

#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orendel {

TEST(DataDirectory, ChoosesGivenThenPortableThenDataHome) {
    TempDir dir;
    const QString exe = dir.filePath(QStringLiteral("bin"));
    const QString home = dir.filePath(QStringLiteral("share"));
    QDir().mkpath(exe);
    const QStringList plain = {QStringLiteral("orendel")};

    EXPECT_EQ(DataDirectory::choose(plain, exe, home), home + QStringLiteral("/Orendel/User/"));

    QDir().mkpath(exe + QStringLiteral("/User"));
    EXPECT_EQ(DataDirectory::choose(plain, exe, home), exe + QStringLiteral("/User/"));

    const QString mine = dir.filePath(QStringLiteral("diary"));
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("orendel"), QStringLiteral("--data-dir"), mine},
          QStringList{QStringLiteral("orendel"), QStringLiteral("--data-dir=") + mine + "/"}}) {
        EXPECT_EQ(DataDirectory::choose(arguments, exe, home), mine + QLatin1Char('/'))
            << arguments.join(' ').toStdString();
    }
}

TEST(DataDirectory, DataDirWithoutValueIsIgnored) {
    TempDir dir;
    const QStringList arguments = {QStringLiteral("orendel"), QStringLiteral("--data-dir")};
    EXPECT_EQ(DataDirectory::choose(arguments, dir.path(), dir.path()),
              dir.path() + QStringLiteral("/Orendel/User/"));
}

} // namespace orendel
