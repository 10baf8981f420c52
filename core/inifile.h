#pragma once
// Settings files in the Windows INI form: "[Section]" lines, "key=value" lines, comments
// starting with ';' or '#'. The text is UTF-8, with or without a byte order mark; a file
// without one whose bytes are not UTF-8 is Windows-1254 (Turkish) text, as older installers
// wrote it. Sections and keys are matched case-insensitively; values are kept exactly as
// written (trimmed), with no escaping, so Base64 values and texts with ',' '%' '=' survive
// unchanged. A relative file name is taken from the program folder.
//
// Each file is read once and kept; a later call only checks the file's size and times and
// reads it again when another program (the installer, another copy of this one) changed it.
// The functions may be called from several threads.

#include <QString>

// The value of key in section, or defaultValue. A missing file, section or key gives the
// default silently. A line that is neither a section, a key=value pair, a comment nor blank
// (or holds zero bytes or other control characters) is skipped and the rest of the file is
// read; the first read after the file was (re)loaded says which lines were skipped with one
// message through Ui::current(). A file that exists but cannot be read (a folder, no
// permission) gives the default and shows the error box "Ini dosyadan okunamadı", also once
// for each time the file is loaded, not on every read.
QString IniOku(const QString& fileName, const QString& section, const QString& key,
               const QString& defaultValue);

// Sets key in section to value, creating the file, the section or the key as needed and
// keeping every other line byte for byte, skipped lines included. The file keeps its byte
// order mark, its line-end style and its encoding (a new file is UTF-8 with CRLF) and is
// replaced atomically. False, without any message and with the file unchanged, when the file cannot
// be read or written, when the section, key or value could not be stored as one INI line
// (line breaks, a key with '=' or an empty key or section), or when the file is
// Windows-1254 text and the code page lacks one of their characters.
bool IniYaz(const QString& fileName, const QString& section, const QString& key, const QString& value);
// What IniOku would tell of the file (unreadable, or the lines it skipped), taken instead of
// told: the caller says it in its own message. Empty when there is nothing to tell or it was
// told already.
QString IniUyarisiAl(const QString& fileName);

// The folder relative file names are taken from; defaults to the program's own folder.
// Empty text restores the default.
void setProgramKlasoru(const QString& folder);
QString programKlasoru();
