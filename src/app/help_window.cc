#include "app/help_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTextBrowser>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/desktop_entry.h"
#include "bridge/process.h"

namespace quirandelle {
namespace {

// The desktop's program for text, when it opens a window of its own: a
// terminal editor with no terminal emulator to run it shows nothing at all.
bool DesktopOpensText() {
  const ProcessResult r = RunProcess({"xdg-mime", "query", "default", "text/plain"});
  if (!r.Succeeded()) return false;
  std::string id = r.output;
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
  std::string why;
  return DesktopEntryOpensAWindow(id, why);
}

void AppendEscaped(std::string_view text, std::string& out) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
}

bool Underline(std::string_view line, char c) {
  return line.size() >= 3 && line.find_first_not_of(c) == std::string_view::npos;
}

}  // namespace

std::string HelpAsHtml(const std::string& text) {
  std::vector<std::string_view> lines;
  for (size_t p = 0; p <= text.size();) {
    size_t end = text.find('\n', p);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + p, end - p);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    p = end + 1;
  }
  std::string out;
  std::string paragraph;
  const auto end_paragraph = [&] {
    if (paragraph.empty()) return;
    out += "<p>";
    // "Depth.  Leading TABs ...": a lead-in named in bold.
    const size_t lead = paragraph.find(".  ");
    if (lead != std::string::npos && lead < 80 && paragraph.find(' ') > 0 &&
        paragraph.substr(0, lead).find(". ") == std::string::npos) {
      out += "<b>";
      AppendEscaped(std::string_view(paragraph).substr(0, lead + 1), out);
      out += "</b>";
      AppendEscaped(std::string_view(paragraph).substr(lead + 1), out);
    } else {
      AppendEscaped(paragraph, out);
    }
    out += "</p>\n";
    paragraph.clear();
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::string_view next = i + 1 < lines.size() ? lines[i + 1] : std::string_view();
    if (!line.empty() && (Underline(next, '=') || Underline(next, '-'))) {
      end_paragraph();
      out += Underline(next, '=') ? "<h1>" : "<h2>";
      AppendEscaped(line, out);
      out += Underline(next, '=') ? "</h1>\n" : "</h2>\n";
      ++i;
      continue;
    }
    if (line.starts_with("  ")) {
      // A table or an example: its columns as written, in a fixed font.
      end_paragraph();
      out += "<pre>";
      for (; i < lines.size() && (lines[i].starts_with("  ") || (lines[i].empty() && i + 1 < lines.size() &&
                                                                 lines[i + 1].starts_with("  ")));
           ++i) {
        AppendEscaped(lines[i], out);
        out += '\n';
      }
      --i;
      out += "</pre>\n";
      continue;
    }
    if (line.find_first_not_of(' ') == std::string_view::npos) {
      end_paragraph();
      continue;
    }
    if (!paragraph.empty()) paragraph += ' ';
    paragraph += line;
  }
  end_paragraph();
  return out;
}

bool OpenWithDesktop(QWidget* owner, const std::string& path) {
  if (!std::filesystem::is_regular_file(path) || !DesktopOpensText()) return false;
  // Handed over to xdg-open, which may still fail once Help has returned
  // (a program that is gone, a launcher that cannot start it): then the
  // help shows in the program's own window after all.
  auto* opener = new QProcess(owner);
  opener->setProgram(QStringLiteral("xdg-open"));
  opener->setArguments({QString::fromStdString(path)});
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(opener, &QProcess::finished, owner, [owner, opener, path](int code, QProcess::ExitStatus status) {
    opener->deleteLater();
    if (code != 0 || status != QProcess::NormalExit) ShowHelpWindow(owner, path);
  });
  QObject::connect(opener, &QProcess::errorOccurred, owner, [owner, opener, path](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    opener->deleteLater();
    ShowHelpWindow(owner, path);
  });
  opener->start();
  return true;
}

void ShowHelpWindow(QWidget* owner, const std::string& path) {
  // No desktop program for text: the help in a read-only window of our own.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  auto* window = new QDialog(owner);
  window->setObjectName(QStringLiteral("help"));
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QCoreApplication::translate("quirandelle", "quirandelle Help"));
  auto* text = new QTextBrowser(window);
  text->setOpenLinks(false);
  text->setHtml(QString::fromStdString(HelpAsHtml(bytes.str())));
  auto* close = new QPushButton(QCoreApplication::translate("quirandelle", "Close"), window);
  QObject::connect(close, &QPushButton::clicked, window, &QDialog::close);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(text);
  layout->addWidget(close, 0, Qt::AlignRight);
  window->resize(780, 600);
  window->show();
}

}  // namespace quirandelle
