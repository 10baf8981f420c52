#pragma once
// Settings files in the Windows INI form: "[Section]" lines, "key=value" lines, comments
// starting with ';' or '#', UTF-8 text. Sections and keys are matched case-insensitively;
// values are kept exactly as written (trimmed), with no escaping, so Base64 values and texts
// with ',' '%' '=' survive unchanged. A relative file name is taken from the program folder.

#include <QString>

// The value of key in section, or defaultValue. A missing file, section or key gives the
// default silently. A file that exists but cannot be read or is not INI text (a folder, no
// permission, zero bytes or other control characters, invalid UTF-8, a line that is neither
// a section, a key=value pair nor a comment) shows the error box "Ini dosyadan okunamadı"
// through Ui::current() and gives the default.
QString IniOku(const QString& fileName, const QString& section, const QString& key,
               const QString& defaultValue);

// Sets key in section to value, creating the file, the section or the key as needed and
// keeping every other line. The file is replaced atomically. False, without any message,
// when the file cannot be read or written, or when the section, key or value could not be
// stored as one INI line (line breaks, a key with '=' or an empty key or section).
bool IniYaz(const QString& fileName, const QString& section, const QString& key, const QString& value);

// The folder relative file names are taken from; defaults to the program's own folder.
// Empty text restores the default.
void setProgramKlasoru(const QString& folder);
QString programKlasoru();
