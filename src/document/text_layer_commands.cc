#include "document/text_layer_commands.h"

#include "bridge/djvused_script.h"

namespace quirandelle {
namespace {

void Print(const TextZone& zone, int depth, std::string& out) {
  out.append(static_cast<size_t>(depth), ' ');
  out += '(' + zone.kind + ' ' + std::to_string(zone.left) + ' ' + std::to_string(zone.bottom) +
         ' ' + std::to_string(zone.right) + ' ' + std::to_string(zone.top);
  if (zone.children.empty()) {
    out += ' ' + DjvusedString(zone.text) + ')';
    return;
  }
  for (const TextZone& child : zone.children) {
    out += '\n';
    Print(child, depth + 1, out);
  }
  out += ')';
}

}  // namespace

std::string PrintedTextZone(const TextZone& page) {
  std::string out;
  Print(page, 0, out);
  return out + '\n';
}

std::string SetTextCommands(const std::vector<std::pair<size_t, TextZone>>& pages) {
  // set-txt without a file reads the zones from the script up to a line
  // that holds one period; no printed line is one, as each opens a zone.
  std::string script = "n\n";
  for (const auto& [page, text] : pages) {
    script += "select " + std::to_string(page) + "\nset-txt\n" + PrintedTextZone(text) + ".\n";
  }
  return script;
}

}  // namespace quirandelle
