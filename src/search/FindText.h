#pragma once

#include <QString>

#include <string>

// Search and replacement texts are typed as characters and searched for as
// ANSI bytes: a character with no ANSI form becomes '?', and the text ends
// at its first zero character.
std::string FindTextBytes(const QString& text);
// The characters of ANSI bytes, for the dialog's fields.
QString FindTextFromBytes(const std::string& bytes);
