#pragma once
// Version information carried by the executables. Every executable linking core holds the
// program version in its ELF section ".torvala_version": the text "TORVALA-VERSION:"
// followed by four numbers "a.b.c.d" and a zero byte.

#include <QString>

// The version in the executable file as "a.b.c.d"; empty when the file is missing, is no
// ELF file, has no version section or the section does not hold a valid version.
QString VersiyonAl(const QString& executablePath);

// The version of the running program: read from its own file, falling back to the version
// this code was built with.
QString ProgramVersiyonu();

// The version this code was built with, padded to four numbers ("0.1" -> "0.1.0.0").
QString DerlenenVersiyon();
