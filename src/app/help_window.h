// The help: handed to the desktop's program for text when that program opens
// a window of its own, else shown in a read-only window of the program's own.
#pragma once

#include <string>

class QWidget;

namespace quirandelle {

// Opens `path` with the desktop's program for text; false when there is no
// such program that shows a window. A hand-over that fails later (the
// program is gone, the launcher cannot start it) shows the file in the
// program's own window after all.
bool OpenWithDesktop(QWidget* owner, const std::string& path);

// The file in a read-only window of the program's own, named "help", as
// formatted text.
void ShowHelpWindow(QWidget* owner, const std::string& path);

// The help's plain text (laid out for a fixed-width font) as HTML for a
// proportional one: a line underlined with "=" or "-" a heading, indented
// lines (the tables of keys and the examples) kept in columns in a fixed
// font, the rest paragraphs, "Name.  " at a paragraph's start in bold.
std::string HelpAsHtml(const std::string& text);

}  // namespace quirandelle
