/*
 * Asks the user one question per function in a modal box and turns the outcome into a plain value,
 * where cancelling gives an empty string, no value, 0, false or a cancel constant. The document
 * choosers share one helper and differ in the mode and in whether a file is replaced. Export is
 * the longest path: the file dialog gives a name and a format, a missing ending is added, and an
 * ending that belongs to other formats leads to a second question. No state is kept between calls,
 * and a parent window is passed in each time.
 */
#include "app/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include "app/window_title.h"
#include "outline/translation.h"

namespace quirandelle {
namespace {

// Qt's file dialog gives its list of places a width fit for English:
// "Computer" in another language would be cut.
void FitPlaces(QFileDialog& dialog) {
  // The list is looked up by the object name Qt gives it inside its own dialog. It may be absent,
  // as when the desktop's own file dialog is used, and the width is then left alone.
  auto* places = dialog.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
  if (places == nullptr || places->model() == nullptr) return;
  int widest = 0;
  for (int row = 0; row < places->model()->rowCount(); ++row) {
    widest = std::max(widest, places->fontMetrics().horizontalAdvance(places->model()->index(row, 0).data().toString()));
  }
  // Only the minimum is set, so the user can still make the list wider. A widest name of 100
  // pixels with icons of 16 gives 156.
  places->setMinimumWidth(widest + places->iconSize().width() + 40);
}


// The label keeps the program's usual wording; the patterns Qt matches are the
// ones in the last parentheses.
// Translated where it is used: a text translated at start-up would come before the translator.
const char* const kDjvuFilter = QT_TRANSLATE_NOOP("quirandelle", "DjVu Files (*.djvu;*.djv) (*.djvu *.djv)");

// Serves opening, saving and Save As. Returns an empty string when the user cancels or nothing is
// selected.
std::string ChooseDocument(QWidget* owner, const std::string& start, QFileDialog::AcceptMode mode,
                           bool replaces = false) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);  // the folder must exist, the file need not
  dialog.setNameFilter(QCoreApplication::translate("quirandelle", kDjvuFilter));
  // Qt cuts the last parentheses from the label it shows, so the user reads "DjVu Files
  // (*.djvu;*.djv)" once and not the patterns twice.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // Saving stores the outline into the chosen document; it replaces nothing
  // else. Save As replaces a file of that name with the copy.
  if (!replaces) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (replaces) dialog.setWindowTitle(QCoreApplication::translate("quirandelle", "Save As"));
  // A name typed without an ending gets this one: "book" becomes "book.djv".
  dialog.setDefaultSuffix(QStringLiteral("djv"));
  // selectFile() opens the folder of the path and preselects the file name, so one string carries
  // both.
  if (!start.empty()) dialog.selectFile(QString::fromStdString(start));
  FitPlaces(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

// "PDFtk bookmark records (dump_data_utf8) (*.txt)": a file type per format.
QString FilterOf(const OutlineFormatInfo& info) {
  // The views carry their own length and need not end in a zero, so the size is always passed
  // along. The suffix includes its dot: ".txt" gives "(*.txt)". The export dialog compares these
  // texts, so the same format must always yield the same string.
  return QString::fromUtf8(info.description.data(), static_cast<qsizetype>(info.description.size())) +
         QStringLiteral(" (*") + QString::fromUtf8(info.suffix.data(), static_cast<qsizetype>(info.suffix.size())) +
         QStringLiteral(")");
}

}  // namespace

// Cancel is an answer of its own here, distinct from keeping the destinations as they are.
Questions::PortableAnswer AskMakePortableBox(QWidget* owner, size_t count) {
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kProgramName),
                  QCoreApplication::translate("quirandelle", "%n bookmarks open different pages in different DjVu viewers.",
                                              nullptr, Count(count)),
                  QMessageBox::NoButton, owner);
  box.setInformativeText(QCoreApplication::translate(
      "quirandelle", "Make Portable rewrites their destinations so that every viewer opens the page this program "
                     "shows for them; Keep As Is stores them as they are."));
  QPushButton* make = box.addButton(QCoreApplication::translate("quirandelle", "Make Portable"), QMessageBox::AcceptRole);
  QPushButton* keep = box.addButton(QCoreApplication::translate("quirandelle", "Keep As Is"), QMessageBox::DestructiveRole);
  box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(make);
  box.exec();
  // Buttons with their own wording are told apart by comparing pointers with clickedButton(),
  // because exec() returns a usable code only for standard buttons. Cancel and Escape fall through
  // to the last return.
  if (box.clickedButton() == make) return Questions::PortableAnswer::kMakePortable;
  if (box.clickedButton() == keep) return Questions::PortableAnswer::kKeepAsIs;
  return Questions::PortableAnswer::kCancel;
}

// `why` arrives as a clause without a capital or a full stop: "the file has changed" is shown as
// "The file has changed."
bool AskPutInDraftInDoubtBox(QWidget* owner, const QString& why) {
  QString text = why;
  // The test is needed because an empty string has no first character to change.
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kProgramName), text + QStringLiteral("."),
                  QMessageBox::NoButton, owner);
  QPushButton* put_in = box.addButton(QCoreApplication::translate("quirandelle", "Put In"), QMessageBox::AcceptRole);
  box.addButton(QMessageBox::Cancel);
  // Enter must not put in a draft that is in doubt, so the button that does has to be chosen on
  // purpose.
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == put_in;
}

// The question has two shapes. With 40 of 311 pages having text there are three buttons, and Leave
// Their Text is the default. With 311 of 311 there would be nothing left to read after leaving
// them, so that button is missing and Cancel is the default.
Questions::PagesWithTextAnswer AskAboutPagesWithTextBox(QWidget* owner, size_t with_text, size_t pages) {
  const QString text =
      with_text == pages
          ? QCoreApplication::translate("quirandelle", "Every page of the document has text already. Read them all by "
                                                       "OCR again and store what OCR reads over their text?")
          : QCoreApplication::translate("quirandelle", "%1 of the document's %2 pages have text already. Leave their "
                                                       "text as it is, or read them by OCR too and store over it?")
                .arg(with_text)
                .arg(pages);
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kProgramName), text, QMessageBox::NoButton, owner);
  QPushButton* leave = with_text == pages ? nullptr
                                          : box.addButton(QCoreApplication::translate("quirandelle", "Leave Their Text"),
                                                          QMessageBox::AcceptRole);
  QPushButton* again = box.addButton(QCoreApplication::translate("quirandelle", "Read Them Too"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(leave != nullptr ? leave : cancel);
  box.exec();
  // The null test comes first: without it, a null clickedButton() would equal the missing button
  // and be taken for Leave.
  if (leave != nullptr && box.clickedButton() == leave) return Questions::PagesWithTextAnswer::kLeave;
  if (box.clickedButton() == again) return Questions::PagesWithTextAnswer::kReadAgain;
  return Questions::PagesWithTextAnswer::kCancel;
}

std::string ChooseOutlineFileBox(QWidget* owner, const std::string& folder) {
  QFileDialog dialog(owner, QCoreApplication::translate("quirandelle", "Insert Outline From File"));
  if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Only a file that exists can be chosen, unlike in the export dialog, where a new name may be
  // typed.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QCoreApplication::translate("quirandelle", "Outlines (*.txt *.html *.htm *.toc *.text)"), QCoreApplication::translate("quirandelle", "All Files (*)")});
  FitPlaces(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

std::optional<OutlineFormat> AskOutlineFormatBox(QWidget* owner, const QString& file,
                                                 const std::vector<OutlineFormat>& likely) {
  // The likely formats go first, and the rest follow in the order of the table, each added only if
  // it is not there yet. With formats 0, 1, 2 and 2 as the likely one, the order is 2, 0, 1, and
  // the first is preselected.
  std::vector<OutlineFormat> order = likely;
  for (const OutlineFormatInfo& info : OutlineFormats()) {
    if (std::find(order.begin(), order.end(), info.format) == order.end()) order.push_back(info.format);
  }
  QStringList items;
  for (OutlineFormat format : order) {
    const OutlineFormatInfo& info = InfoOf(format);
    items << QString::fromUtf8(info.description.data(), static_cast<qsizetype>(info.description.size()));
  }
  QInputDialog dialog(owner);
  dialog.setWindowTitle(QCoreApplication::translate("quirandelle", "Insert Outline From File"));
  dialog.setLabelText(QCoreApplication::translate("quirandelle", "Which format is %1 in?").arg(file));
  dialog.setComboBoxItems(items);
  dialog.setComboBoxEditable(false);
  // Room for the title beside the frame's buttons (the dialog's own size
  // follows its layout).
  for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
    list->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 120);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString chosen = dialog.textValue();
  // The dialog returns the chosen text, not its position. `items` and `order` are filled in step,
  // so the position of the text is that of the format; two formats with the same description would
  // both give the first.
  const qsizetype index = items.indexOf(chosen);
  if (index < 0) return std::nullopt;
  return order[static_cast<size_t>(index)];
}

// Returns the path to write, or an empty string if the user cancels in either dialog. `format` is
// the preselected type on entry and the one to write on return.
std::string ChooseExportFileBox(QWidget* owner, OutlineFormat& format, const std::string& folder) {
  QFileDialog dialog(owner, QCoreApplication::translate("quirandelle", "Export Outline"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
  QStringList filters;
  for (const OutlineFormatInfo& info : OutlineFormats()) filters << FilterOf(info);
  dialog.setNameFilters(filters);
  // The filter is selected by its text, so it has to be built by the same function as the entries
  // of the list.
  dialog.selectNameFilter(FilterOf(InfoOf(format)));
  FitPlaces(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // The filters were made in the order of OutlineFormats(), so a position in one is a position in
  // the other. If the text is not found, the caller's format stays.
  const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
  if (index >= 0) format = OutlineFormats()[static_cast<size_t>(index)].format;
  // A name typed without an ending gets the chosen format's; one with the
  // ending of other formats asks which is meant.
  QString path = dialog.selectedFiles().first();
  // With a format whose suffix is ".txt", "notes" becomes "notes.txt". The check below then finds
  // the chosen format's own ending and asks nothing.
  if (QFileInfo(path).suffix().isEmpty()) {
    const std::string_view suffix = InfoOf(format).suffix;
    path += QString::fromUtf8(suffix.data(), static_cast<qsizetype>(suffix.size()));
  }
  const std::vector<OutlineFormat> named = FormatsOfEnding(path.toStdString(), format);
  if (!named.empty()) {
    const std::optional<OutlineFormat> meant = AskExportFormatBox(owner, QFileInfo(path).fileName(), format, named);
    // Cancelling the second question gives up the whole export, not just the change of format.
    if (!meant) return {};
    format = *meant;
  }
  return path.toStdString();
}

// Returns the formats that the ending names when the chosen one is not among them. The result is
// empty when there is no doubt: no ending, an ending no format has, or one the chosen format has
// too. "book.txt" with a chosen format of suffix ".html" gives all formats of suffix ".txt".
std::vector<OutlineFormat> FormatsOfEnding(const std::string& path, OutlineFormat chosen) {
  // Only the part after the last dot counts, in lower case, so "Book.TXT" and "book.txt" are
  // treated alike.
  QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  // Both spellings count as one ending, so "book.htm" raises no question when the chosen suffix is
  // ".html".
  if (suffix == u"htm") suffix = QStringLiteral("html");
  if (suffix.isEmpty()) return {};
  std::vector<OutlineFormat> named;
  for (const OutlineFormatInfo& info : OutlineFormats()) {
    if (QString::fromUtf8(info.suffix.data(), static_cast<qsizetype>(info.suffix.size())) != u'.' + suffix) continue;
    // Several formats can share a suffix. One match with the chosen format settles it, and those
    // gathered before are dropped.
    if (info.format == chosen) return {};
    named.push_back(info.format);
  }
  return named;
}

// Returns the format to write, or no value when the user cancels.
std::optional<OutlineFormat> AskExportFormatBox(QWidget* owner, const QString& file, OutlineFormat chosen,
                                                const std::vector<OutlineFormat>& named) {
  auto description = [](OutlineFormat format) {
    const std::string_view d = InfoOf(format).description;
    return QString::fromUtf8(d.data(), static_cast<qsizetype>(d.size()));
  };
  QMessageBox box(QMessageBox::Question, QCoreApplication::translate("quirandelle", "Export Outline"),
                  QCoreApplication::translate("quirandelle", "%1 has the ending of another format than the one chosen.")
                      .arg(file),
                  QMessageBox::NoButton, owner);
  box.setInformativeText(QCoreApplication::translate("quirandelle", "Chosen: %1.").arg(description(chosen)));
  std::vector<std::pair<QPushButton*, OutlineFormat>> buttons;
  std::vector<OutlineFormat> offered = named;
  // The formats of the ending come first and the chosen one last, so the default button is one
  // that fits the file name. Adding the chosen one also makes sure that front() below has an
  // element.
  offered.push_back(chosen);
  for (OutlineFormat format : offered) {
    const std::string_view name = InfoOf(format).name;
    buttons.emplace_back(box.addButton(QCoreApplication::translate("quirandelle", "Write as %1")
                                           .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))),
                                       QMessageBox::AcceptRole),
                         format);
  }
  box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(buttons.front().first);
  box.exec();
  // Each button was stored with its format, so the clicked one leads straight back to it; Cancel
  // matches none.
  for (const auto& [button, format] : buttons) {
    if (box.clickedButton() == button) return format;
  }
  return std::nullopt;
}

std::string ChooseDocumentToOpenBox(QWidget* owner, const std::string& start) {
  return ChooseDocument(owner, start, QFileDialog::AcceptOpen);
}

std::string ChooseDocumentToSaveBox(QWidget* owner, const std::string& start) {
  return ChooseDocument(owner, start, QFileDialog::AcceptSave);
}

// The last argument marks that the file is replaced, which turns on Qt's question before
// overwriting and the Save As title.
std::string ChooseCopyToSaveBox(QWidget* owner, const std::string& start) {
  return ChooseDocument(owner, start, QFileDialog::AcceptSave, true);
}

// Takes the start directory unless it is empty or the program's own, then HOME, then an empty
// string. The directories are compared as plain text, so a slash at the end of just one makes them
// differ. The slash added here marks the result as a folder with no file name after it.
std::string StartFolder(const AppState& state) {
  if (!state.start_directory.empty() && state.start_directory != state.program_directory) {
    return state.start_directory + "/";
  }
  const char* home = std::getenv("HOME");
  // HOME can be unset or set to nothing; both give an empty string and not "/", which would be the
  // root folder.
  return home != nullptr && *home != 0 ? std::string(home) + "/" : std::string();
}

void ShowInformation(QWidget* owner, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, owner);
  box.exec();
}

Questions::SaveAnswer AskSaveChangesBox(QWidget* owner, const QString& name) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kProgramName),
                  QCoreApplication::translate("quirandelle", "Save changes to %1?").arg(name),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
  box.setDefaultButton(QMessageBox::Save);
  // All the buttons here are standard ones, so exec() itself tells which was pressed. Escape
  // counts as Cancel and lands in the default case.
  switch (box.exec()) {
    case QMessageBox::Save: return Questions::SaveAnswer::kSave;
    case QMessageBox::Discard: return Questions::SaveAnswer::kDiscard;
    default: return Questions::SaveAnswer::kCancel;
  }
}

Questions::DiskAnswer AskChangedOnDiskBox(QWidget* owner, const QString& name) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kProgramName),
                  QCoreApplication::translate("quirandelle", "%1 has changed on disk since it was opened").arg(name), QMessageBox::NoButton,
                  owner);
  box.setInformativeText(QCoreApplication::translate("quirandelle", "Another program stored an outline in it. Overwrite stores your text "
                                        "over it; Reload shows the outline it holds now."));
  QPushButton* overwrite = box.addButton(QCoreApplication::translate("quirandelle", "Overwrite"), QMessageBox::AcceptRole);
  QPushButton* reload = box.addButton(QCoreApplication::translate("quirandelle", "Reload"), QMessageBox::DestructiveRole);
  box.addButton(QMessageBox::Cancel);
  // Either of the other buttons discards something, the outline on disk or the user's text, so
  // Enter does neither.
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  if (box.clickedButton() == overwrite) return Questions::DiskAnswer::kOverwrite;
  if (box.clickedButton() == reload) return Questions::DiskAnswer::kReload;
  return Questions::DiskAnswer::kCancel;
}

// True only for the button that discards the edits; Cancel and Escape give false.
bool AskDiscardToReloadBox(QWidget* owner, const QString& name) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kProgramName),
                  QCoreApplication::translate("quirandelle", "Reload %1 and lose your edits?").arg(name),
                  QMessageBox::NoButton, owner);
  box.setInformativeText(QCoreApplication::translate(
      "quirandelle", "The outline it holds now replaces your text. Cancel keeps your text and stores nothing."));
  QPushButton* reload = box.addButton(QCoreApplication::translate("quirandelle", "Discard Edits and Reload"),
                                      QMessageBox::DestructiveRole);
  box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == reload;
}

int AskLineNumberBox(QWidget* owner, int current, int count) {
  QInputDialog dialog(owner);
  const QString title = QCoreApplication::translate("quirandelle", "Go to Line");
  dialog.setWindowTitle(title);
  // %L1 writes the number with the digit grouping of the user's locale, such as 12,345 in English.
  dialog.setLabelText(QCoreApplication::translate("quirandelle", "Line (1 to %L1):").arg(count));
  // This mode creates the number field that is searched for below.
  dialog.setInputMode(QInputDialog::IntInput);
  // The range is set before the value, because the field cuts a value to the range it has at that
  // moment.
  dialog.setIntRange(1, count);
  dialog.setIntValue(current);
  // Wide enough for its title in any language, beside the frame's buttons:
  // the dialog keeps to its layout's size, so its field is made that wide.
  if (auto* field = dialog.findChild<QSpinBox*>()) {
    field->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(title) + 120);
  }
  // 0 lies outside the range and so can only mean that the user cancelled.
  return dialog.exec() == QDialog::Accepted ? dialog.intValue() : 0;
}

}  // namespace quirandelle
