// What each editing key does, in marker notation ("|" caret, "[...]" a
// selection, "→" TAB, "↵" CR LF). The commands themselves and the real widget
// are both held to this table.
#pragma once

#include <ostream>
#include <string_view>

namespace quirandelle::testing {

// Pairs editing commands with a marked text before and the marked text expected after, so one row
// is one complete case. The table test turns the first text into plain text and a selection, runs
// the command found under the number, applies the requested change to a model of the edit control
// and writes the result back in the same notation, to be compared with the expected one as a plain
// string. Rows share no state, and their order does not matter. A further case needs only a new
// row, whose name also becomes the name of its test.
struct EditingCase {
  // Serves twice: PrintTo puts it in failure messages, and the table test builds the parameter
  // name from it by turning every character that is not a letter or digit into an underscore.
  // "shift+tab between two marks" becomes shift_tab_between_two_marks. gtest needs these names to
  // be unique, so two rows may not differ in punctuation alone: "shift+tab" and "shift tab" would
  // both give shift_tab. Rewording a row also renames its test, which matters to a filter that
  // selects it by name. The text must not be null or empty, since a std::string is made from it
  // and gtest accepts no empty parameter name.
  const char* name;
  // The number, not the text, decides what is tested: "Intro■1↵→[Part ]A■5↵End■9" stands in the
  // table under 307 and under 308. Its selection covers 10 to 15, so 307 leaves the caret at 15
  // and 308 leaves it at 10. The table test hands the number to FindEditingCommand; when that
  // yields no command, the change is empty and the text stays as it was. A row with equal texts,
  // like the one for 306, holds in that case too, whereas a row that expects a change fails.
  int command;  // the command identifier the key is translated into
  // Positions behind the notation count UTF-16 units: ■ and → take one, ↵ takes two for CR and LF,
  // and the caret bar and the brackets take none. "Intro■1↵" is therefore 5 + 1 + 1 + 2 = 9 units
  // long, and the second line starts at 9. Where a selection is marked, the table test treats its
  // end as the caret: "In[tr]o■1" selects 2 to 4 with the caret at 4, and the caret's line is
  // found from there. A lone "|" is the empty text with the caret at 0. The view owns nothing; the
  // rows point at string literals.
  std::string_view before;
  // Holds text and selection together, so the right text with the caret elsewhere fails too. Where
  // it equals the starting text, the command must change nothing. Brackets show the lower and
  // upper end of the selection, not which one is the caret: Shift+Home on "A■1↵→→Ti|tle■2" selects
  // from 9 back to 7, yet reads "[Ti]". For moved entries the destinations have to be worked out:
  // in "A|■1+10↵B■2↵C■3" line B takes over +10, so once it leads it is written B■12, from 2 + 10,
  // while C still follows A's +10 and stays as it is.
  std::string_view after;
};

// A failing row shows its name, its key and where it starts.
inline void PrintTo(const EditingCase& c, std::ostream* os) {
  *os << c.name << " (command " << c.command << "): " << c.before;
}

// 301 Ctrl+A, 302 Enter, 303 Tab, 304 Shift+Tab, 305 F1, 306 F2, 307 Right, 308 Left,
// 309 Home, 310 Shift+Home, 311 Alt+Up, 312 Alt+Down, 313 Alt+Right, 314 Alt+Left.
inline constexpr EditingCase kEditingCases[] = {
    // Lines start at 0, 9, 22 and 33 of "Intro■1↵→Part A■5■x↵→→Details↵→End■9".
    {"tab in a title goes behind its mark", 303, "In|tro■1↵→Part A■5■x↵→→Details↵→End■9",
     "Intro■|1↵→Part A■5■x↵→→Details↵→End■9"},
    {"tab at a line's last field goes to the next line's first", 303,
     "Intro■1|↵→Part A■5■x↵→→Details↵→End■9", "Intro■1↵→Part A■|5■x↵→→Details↵→End■9"},
    {"tab in front of a mark steps over it", 303, "Intro■1↵→Part A■5|■x↵→→Details↵→End■9",
     "Intro■1↵→Part A■5■|x↵→→Details↵→End■9"},
    {"tab after a TAB indents", 303, "Intro■1↵→|Part A■5■x↵→→Details↵→End■9",
     "Intro■1↵→→|Part A■5■x↵→→Details↵→End■9"},
    {"tab at a line start indents", 303, "Intro■1↵|→Part A■5■x↵→→Details↵→End■9",
     "Intro■1↵→|→Part A■5■x↵→→Details↵→End■9"},
    {"tab in an empty editor", 303, "|", "→|"},
    {"tab at the end of a line without marks adds one", 303,
     "Intro■1↵→Part A■5■x↵→→Details|↵→End■9", "Intro■1↵→Part A■5■x↵→→Details■|↵→End■9"},
    {"tab at the end of the text adds a mark", 303, "Intro■1↵→Part A■5■x↵→→Details↵→End■9|",
     "Intro■1↵→Part A■5■x↵→→Details↵→End■9■|"},
    {"tab in front of a final mark only steps", 303, "A■1↵B|■", "A■1↵B■|"},
    {"tab replaces a selection that starts after a TAB", 303, "A↵→[Part]■5", "A↵→→|■5"},
    {"tab replaces a selection that starts after a break", 303, "A↵[Part■5↵B]", "A↵→|"},
    {"tab with a selection elsewhere keeps the text", 303, "In[tr]o■1", "Intro■|1"},
    {"tab gives the next line a mark when it has none", 303, "A■1|↵B↵C■3", "A■1↵B■|↵C■3"},
    {"tab gives an empty next line a mark", 303, "A■1|↵↵C■3", "A■1↵■|↵C■3"},
    {"tab from a title between two marks", 303, "A|■■B", "A■|■B"},
    {"tab between two marks stops at the second", 303, "A■|■B", "A■■|B"},
    {"tab after a TAB inside a title", 303, "A→|B■1", "A→→|B■1"},
    {"tab at the last line's last field, a mark before", 303, "A■1↵B■|2", "A■1↵B■2■|"},

    {"shift+tab goes to the start of its field", 304, "Intro■1|↵→Part A■5■x↵→→Details↵→End■9",
     "Intro■|1↵→Part A■5■x↵→→Details↵→End■9"},
    {"shift+tab at a field start with no field before", 304,
     "Intro■|1↵→Part A■5■x↵→→Details↵→End■9", "Intro■|1↵→Part A■5■x↵→→Details↵→End■9"},
    {"shift+tab in the first title", 304, "In|tro■1↵→Part A■5■x", "In|tro■1↵→Part A■5■x"},
    {"shift+tab at the text start", 304, "|Intro■1", "|Intro■1"},
    {"shift+tab at a line's first field goes to the line before", 304,
     "Intro■1↵→Part A■|5■x↵→→Details↵→End■9", "Intro■|1↵→Part A■5■x↵→→Details↵→End■9"},
    {"shift+tab at a line's end", 304, "Intro■1↵→Part A■5■x|↵→→Details↵→End■9",
     "Intro■1↵→Part A■5■|x↵→→Details↵→End■9"},
    {"shift+tab from a title reaches the line before", 304,
     "Intro■1↵→Part A■5■x↵→→|Details↵→End■9", "Intro■1↵→Part A■5■|x↵→→Details↵→End■9"},
    {"shift+tab at the end of the text", 304, "Intro■1↵→End■9|", "Intro■1↵→End■|9"},
    {"shift+tab between two marks", 304, "A■■|B", "A■|■B"},
    {"shift+tab behind the first of two marks", 304, "A■|■B", "A■|■B"},
    {"shift+tab with a selection at a field start", 304, "A■1↵B■[23]", "A■|1↵B■23"},

    {"enter copies the leading TABs", 302, "Intro■1↵→Part A■5■x↵→→|Details↵→End■9",
     "Intro■1↵→Part A■5■x↵→→↵→→|Details↵→End■9"},
    {"enter at a line start copies its TABs", 302, "Intro■1↵|→Part A■5■x↵→→Details",
     "Intro■1↵↵→|→Part A■5■x↵→→Details"},
    {"enter at the end of the text", 302, "Intro■1↵→End■9|", "Intro■1↵→End■9↵→|"},
    {"enter on a line without TABs", 302, "Int|ro■1↵→Part A", "Int↵|ro■1↵→Part A"},
    {"enter inside the run of TABs copies all of them", 302, "A↵→|→→B", "A↵→↵→→→|→→B"},
    {"enter on a last line of only TABs", 302, "A↵→→→|", "A↵→→→↵→→→|"},
    {"enter replaces a selection", 302, "A↵→B[■1↵→C]■2", "A↵→B↵→|■2"},

    {"F1 inserts a mark", 305, "Intro|1", "Intro■|1"},
    {"F1 replaces a selection", 305, "A↵→Part [A■5]■x", "A↵→Part ■|■x"},
    {"F2 does nothing", 306, "A■[1↵→B]■2", "A■[1↵→B]■2"},
    {"ctrl+A selects everything", 301, "A■1↵→B|■2", "[A■1↵→B■2]"},
    {"ctrl+A over a selection", 301, "A[■1]↵→B■2", "[A■1↵→B■2]"},

    // Lines start at 0, 9, 20 and 33 of "Intro■1↵→Part A■5↵→→Details■7↵End■9".
    {"right at a line end steps over the break", 307, "Intro■1|↵→Part A■5↵→→Details■7↵End■9",
     "Intro■1↵|→Part A■5↵→→Details■7↵End■9"},
    {"right steps one unit", 307, "Intro|■1↵→Part A■5", "Intro■|1↵→Part A■5"},
    {"right at the end of the text stays", 307, "Intro■1↵End■9|", "Intro■1↵End■9|"},
    {"right before the last break", 307, "A■1|↵End■9", "A■1↵|End■9"},
    {"left at a line start steps over the break", 308, "Intro■1↵|→Part A■5↵→→Details■7↵End■9",
     "Intro■1|↵→Part A■5↵→→Details■7↵End■9"},
    {"left steps one unit", 308, "Intro■|1", "Intro|■1"},
    {"left at the text start stays", 308, "|Intro■1↵→Part A■5", "|Intro■1↵→Part A■5"},
    {"right indents lines 2 and 3", 307, "Intro■1↵[→Part A■5↵→→Details■7]↵End■9",
     "Intro■1↵[→→Part A■5↵→→→Details■7]↵End■9"},
    {"right indents lines with the last break", 307, "Intro■1↵[→Part A■5↵→→Details■7↵]End■9",
     "Intro■1↵[→→Part A■5↵→→→Details■7↵]End■9"},
    {"right indents from the end of line 1", 307, "Intro■1[↵→Part A■5↵→→Details■7]↵End■9",
     "Intro■1[↵→→Part A■5↵→→→Details■7]↵End■9"},
    {"right indents everything", 307, "[Intro■1↵→Part A■5↵→→Details■7↵End■9]",
     "[→Intro■1↵→→Part A■5↵→→→Details■7↵→End■9]"},
    {"right inside a line collapses to the end", 307, "Intro■1↵→[Part ]A■5↵End■9",
     "Intro■1↵→Part |A■5↵End■9"},
    {"left inside a line collapses to the start", 308, "Intro■1↵→[Part ]A■5↵End■9",
     "Intro■1↵→|Part A■5↵End■9"},
    {"right over a lone break collapses", 307, "Intro■1↵→Part A■5[↵]→→Details■7",
     "Intro■1↵→Part A■5↵|→→Details■7"},
    {"left over a lone break collapses", 308, "Intro■1↵→Part A■5[↵]→→Details■7",
     "Intro■1↵→Part A■5|↵→→Details■7"},
    {"left outdents lines 2 and 3", 308, "Intro■1↵[→Part A■5↵→→Details■7]↵End■9",
     "Intro■1↵[Part A■5↵→Details■7]↵End■9"},
    {"left outdents from the end of line 1", 308, "Intro■1[↵→Part A■5]↵→→Details■7↵End■9",
     "Intro■1[↵Part A■5]↵→→Details■7↵End■9"},
    {"left refuses when the last line has no TAB", 308, "Intro■1↵[→Part A■5↵→→Details■7↵End■9]",
     "Intro■1↵[→Part A■5↵→→Details■7↵End■9]"},
    {"left refuses when the first line has no TAB", 308, "[Intro■1↵→Part A■5↵End■9]",
     "[Intro■1↵→Part A■5↵End■9]"},

    // Lines start at 0, 5 and 7 of "A■1↵↵→B■2"; line 2 is empty.
    {"right indents an empty line", 307, "A■1↵[↵]→B■2", "A■1↵[→↵]→B■2"},
    {"right indents an empty line and the next", 307, "A■1↵[↵→B■2]", "A■1↵[→↵→→B■2]"},
    {"right indents an empty line from the end of line 1", 307, "A■1[↵↵→B■2]", "A■1[↵→↵→→B■2]"},
    {"left from an empty line does nothing", 308, "A■1↵[↵]→B■2", "A■1↵[↵]→B■2"},
    {"left from an empty line, to the end", 308, "A■1↵[↵→B■2]", "A■1↵[↵→B■2]"},
    {"left refuses an empty line inside", 308, "A■1[↵↵→B■2]", "A■1[↵↵→B■2]"},
    {"left outdents the last line", 308, "A■1↵↵[→B■2]", "A■1↵↵[B■2]"},

    {"right drops a TAB that ends the block", 307, "A■1↵[→B→]↵C", "A■1↵[→→B]↵C"},
    {"right keeps a last line of only TABs", 307, "A■1↵[→→]", "A■1↵[→→]"},
    {"left keeps the TAB of a line after the block", 308, "A↵[→B↵]→C", "A↵[B↵]→C"},
    {"right over a selection from a line's break to the text end", 307, "A[↵B]", "A[↵→B]"},

    {"home goes behind the TABs", 309, "A■1↵→→Ti|tle■2", "A■1↵→→|Title■2"},
    {"home behind the TABs goes to the line start", 309, "A■1↵→→|Title■2", "A■1↵|→→Title■2"},
    {"home within the TABs goes behind them", 309, "A■1↵→|→Title■2", "A■1↵→→|Title■2"},
    {"home from a line's end", 309, "→Title■2|↵B", "→|Title■2↵B"},
    {"home on a line without TABs", 309, "A■1↵Ti|tle", "A■1↵|Title"},
    {"home at a line without TABs stays", 309, "A■1↵|Title", "A■1↵|Title"},
    {"home on a line of TABs only goes to its end, then its start", 309, "A↵→|→↵B", "A↵→→|↵B"},
    {"home on the empty text", 309, "|", "|"},
    {"home drops a selection", 309, "→[Ti]tle", "→|Title"},
    {"shift+home selects the title, not the TABs", 310, "A■1↵→→Ti|tle■2", "A■1↵→→[Ti]tle■2"},
    {"shift+home again takes the TABs too", 310, "A■1↵→→|Title■2", "A■1↵[→→]Title■2"},
    {"shift+home from a line's end selects back to the title", 310, "→Title■2|↵B", "→[Title■2]↵B"},

    // Whole entries: a line with the deeper lines below it. Every line keeps
    // its destination: a moved line is given what it took over before.
    {"alt+up moves an entry and its subtree above the one before", 311, "A■1↵B■2↵→B1■3↵C|■4↵→C1■5",
     "A■1↵C|■4↵→C1■5↵B■2↵→B1■3"},
    {"alt+down moves an entry below the next with its subtree", 312, "A|■1↵B■2↵→B1■3↵C■4",
     "B■2↵→B1■3↵A|■1↵C■4"},
    {"alt+up moves a child among its siblings only", 311, "A■1↵→B■2↵→C|■3↵D■4", "A■1↵→C|■3↵→B■2↵D■4"},
    {"alt+up at the first entry of its level does nothing", 311, "A■1↵→B|■2↵→C■3", "A■1↵→B|■2↵→C■3"},
    {"alt+up at the first line does nothing", 311, "A|■1↵B■2", "A|■1↵B■2"},
    {"alt+down at the last entry of its level does nothing", 312, "A■1↵→B■2↵→C|■3↵D■4", "A■1↵→B■2↵→C|■3↵D■4"},
    {"alt+down at the last line does nothing", 312, "A■1↵B|■2", "A■1↵B|■2"},
    {"alt+down hands the file part over to the line that came to lead", 312, "A|■-x.djvu■1↵B■2↵C■3",
     "B■-x.djvu■2↵A|■-x.djvu■1↵C■3"},
    {"alt+up under a carried file part changes no line", 311, "A■-x.djvu■1↵B■2↵C|■3", "A■-x.djvu■1↵C|■3↵B■2"},
    {"alt+down gives the line that came first its page in full", 312, "A|■1+10↵B■2↵C■3", "B■12↵A|■1+10↵C■3"},
    {"alt+up under a carried operator changes no line", 311, "A■1+10↵B■2↵C|■3", "A■1+10↵C|■3↵B■2"},
    {"alt+right indents an entry with its subtree", 313, "A■1↵B|■2↵→B1■3↵C■4", "A■1↵→B|■2↵→→B1■3↵C■4"},
    {"alt+right refuses more than one level below the line above", 313, "A■1↵→B|■2", "A■1↵→B|■2"},
    {"alt+right refuses the first line", 313, "A|■1↵B■2", "A|■1↵B■2"},
    {"alt+left outdents an entry with its subtree", 314, "A■1↵→B|■2↵→→B1■3↵C■4", "A■1↵B|■2↵→B1■3↵C■4"},
    {"alt+left at the top level does nothing", 314, "A|■1↵→B■2", "A|■1↵→B■2"},
};

}  // namespace quirandelle::testing
