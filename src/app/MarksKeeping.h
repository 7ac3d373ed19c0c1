#pragma once

#include <QString>

class CBynexDoc;

namespace tavix {
// Bookmarks and marked ranges kept with their files: one small JSON file per
// document path in the user's data folder, loaded when the file opens and
// written when it is saved or closed, unless the setting turns that off.
// What goes wrong is said in the main frame's prompt pane.

// The folder of kept marks.
QString KeptMarksFolder();
// Loads the marks kept for the file `doc` has just opened. Marks of another
// version of the file (another fingerprint) are not loaded but kept in
// `doc.earlierMarks` for the bookmark list to offer.
void LoadKeptMarks(CBynexDoc& doc);
// Keeps the marks of `doc` for its file; a document that is modified is
// not its file, so its marks are kept only when it has been saved. Marks
// unchanged since they were last kept or loaded are not written again, and
// a folder that could not be written is not told of twice.
void KeepMarks(CBynexDoc& doc);
// Takes the marks kept for an earlier version of the file after all.
void UseEarlierMarks(CBynexDoc& doc);

// Bookmarks ▸ Export… and Import…: the same JSON, for sharing or another file.
// Import adds what lies inside the data; both tell their failures.
bool ExportMarks(const CBynexDoc& doc, const QString& path);
bool ImportMarks(CBynexDoc& doc, const QString& path);
} // namespace tavix
