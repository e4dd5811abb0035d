#include "DataDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orendel {

namespace {

const QString DataDirOption = QStringLiteral("--data-dir");

QString withSlash(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

QString optionValue(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == DataDirOption && i + 1 < arguments.size())
            return arguments[i + 1];
        if (argument.startsWith(DataDirOption + QLatin1Char('=')))
            return argument.mid(DataDirOption.size() + 1);
    }
    return {};
}

} // namespace

QString DataDirectory::choose(const QStringList& arguments, const QString& executableDirectory,
                              const QString& dataHome) {
    const QString given = optionValue(arguments);
    if (!given.isEmpty())
        return withSlash(given);
    const QString portable = withSlash(executableDirectory) + QStringLiteral("User/");
    if (QFileInfo(portable).isDir())
        return portable;
    return withSlash(dataHome) + QStringLiteral("Orendel/User/");
}

QString DataDirectory::forThisRun(const QStringList& arguments) {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return choose(arguments, QCoreApplication::applicationDirPath(), dataHome);
}

} // namespace orendel
