#pragma once
// Pure pieces of the document commands.
#include <QString>
#include <QUrl>

// The text a new page starts with; charset goes into its content-type meta element.
QString NewPageTemplate(const QString &charset);
// The charset a new page's meta element names for the settings' charset text: the
// settings list writes "ISO 8859-1" where browsers know "ISO-8859-1"; blank means that one.
QString MetaCharset(const QString &setting);

// The backup of a document: its path with the extension replaced by ".BAK", or ".BAK"
// appended when it has none. Pages that differ only in their extension share one backup.
QString BackupName(const QString &path);

// Whether two paths name the same file by the platform's rule: letter case counts on
// Linux and is ignored on Windows.
bool SamePath(const QString &a, const QString &b);

// ".htm", ".html", ".txt" or ".xml", compared in lower case.
bool IsEditableExtension(const QString &name);
// The page's address does not begin with "file".
bool IsOnlinePage(const QUrl &url);

// The file-name part of a path ("/a/b.html" gives "b.html").
QString FileNamePart(const QString &path);
