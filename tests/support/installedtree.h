#pragma once

// What installing Dropline puts under its prefix, and listing what a folder holds.

#include <QDir>
#include <QDirIterator>
#include <QStringList>

#include <array>

inline constexpr const char *appId = "org.example.Dropline";
inline constexpr std::array<int, 7> iconSizes{16, 32, 48, 64, 96, 128, 256};

inline QString launcherPath()
{
    return QStringLiteral("share/applications/%1.desktop").arg(QLatin1String(appId));
}

inline QString metainfoPath()
{
    return QStringLiteral("share/metainfo/%1.metainfo.xml").arg(QLatin1String(appId));
}

inline QString iconPath(int size)
{
    return QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(appId));
}

inline QString manualPath()
{
    return QStringLiteral("share/man/man6/dropline.6.gz");
}

inline QString copyrightPath()
{
    return QStringLiteral("share/doc/dropline/copyright");
}

inline QString changelogPath()
{
    return QStringLiteral("share/doc/dropline/changelog.gz");
}

// Every file under the prefix, sorted, with the program in its folder there: "bin" for
// `cmake --install`, "games" in the .deb.
inline QStringList installedFiles(const QString &programFolder)
{
    QStringList files{programFolder + QStringLiteral("/dropline"),
                      launcherPath(),
                      metainfoPath(),
                      manualPath(),
                      copyrightPath(),
                      changelogPath()};
    for (const int size : iconSizes)
        files << iconPath(size);
    files.sort();
    return files;
}

// Every file and folder under the folder, hidden ones too, as paths relative to it, sorted.
// Folders end in "/".
inline QStringList entriesUnder(const QString &folder)
{
    QStringList entries;
    const QDir root(folder);
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        const QString path = root.relativeFilePath(walk.filePath());
        entries << (walk.fileInfo().isDir() && !walk.fileInfo().isSymLink() ? path + QLatin1Char('/') : path);
    }
    entries.sort();
    return entries;
}

// Only the files, for comparing with installedFiles().
inline QStringList filesUnder(const QString &folder)
{
    QStringList files = entriesUnder(folder);
    files.removeIf([](const QString &entry) { return entry.endsWith(QLatin1Char('/')); });
    return files;
}
