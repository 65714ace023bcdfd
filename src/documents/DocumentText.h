#pragma once
// Pure pieces of the document commands.
#include <QString>

// The text a new page starts with; charset goes into its content-type meta element.
QString NewPageTemplate(const QString &charset);

// The backup of a document: its path with the extension replaced by ".BAK", or ".BAK"
// appended when it has none. Pages that differ only in their extension share one backup.
QString BackupName(const QString &path);

// Whether two paths name the same file by the platform's rule: letter case counts on
// Linux and is ignored on Windows.
bool SamePath(const QString &a, const QString &b);

// The file-name part of a path ("/a/b.html" gives "b.html").
QString FileNamePart(const QString &path);
