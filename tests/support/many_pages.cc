// The bundled form: "AT&T", a FORM:DJVM chunk holding a DIRM chunk and then
// each page's FORM:DJVU chunk at an even offset. The DIRM chunk: a byte of
// version 1 with the bundled flag 0x80, the number of files (16 bits), each
// file's offset from the start of the file (32 bits), then compressed by
// bzz: each file's size (24 bits), its flags (1, a page), its name with a
// NUL. Numbers are big-endian.
#include "support/many_pages.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "bridge/process.h"

namespace quirandelle::testing {
namespace {

void PutBigEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool ReadAll(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return static_cast<bool>(in) || in.eof();
}

bool WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

std::string MakeManyPageDocument(const std::string& path, const std::string& page, int pages) {
  std::string single;
  if (!ReadAll(page, single) || single.size() < 16 || single.compare(0, 4, "AT&T") != 0 ||
      single.compare(12, 4, "DJVU") != 0) {
    return page + " is not a single-page DjVu document";
  }
  const std::string form = single.substr(4);  // the page's FORM:DJVU chunk
  if (pages < 1 || pages > 65535) return "a bundled document holds 1 to 65,535 files";
  std::string table;
  for (int p = 0; p < pages; ++p) PutBigEndian(table, static_cast<uint32_t>(form.size()), 3);
  table.append(static_cast<size_t>(pages), '\x01');
  for (int p = 1; p <= pages; ++p) table += "p" + std::to_string(p) + ".djvu" + '\0';
  const std::string raw = path + ".dirm", packed = path + ".bzz";
  if (!WriteAll(raw, table)) return "cannot write " + raw;
  const ProcessResult bzz = RunProcess({"bzz", "-e", raw, packed});
  std::remove(raw.c_str());
  std::string compressed;
  const bool read = bzz.Succeeded() && ReadAll(packed, compressed);
  std::remove(packed.c_str());
  if (!read) return "bzz failed: " + bzz.start_error + bzz.error_output;

  const size_t dirm_size = 3 + 4 * static_cast<size_t>(pages) + compressed.size();
  size_t offset = 4 + 12 + 8 + dirm_size;  // AT&T, FORM size DJVM, DIRM size
  std::string dirm;
  dirm.push_back('\x81');
  PutBigEndian(dirm, static_cast<uint32_t>(pages), 2);
  for (int p = 0; p < pages; ++p) {
    offset += offset & 1;
    PutBigEndian(dirm, static_cast<uint32_t>(offset), 4);
    offset += form.size();
  }
  dirm += compressed;
  std::string body = "DJVMDIRM";
  PutBigEndian(body, static_cast<uint32_t>(dirm.size()), 4);
  body += dirm;
  for (int p = 0; p < pages; ++p) {
    if ((4 + 8 + body.size()) & 1) body.push_back('\0');
    body += form;
  }
  std::string file = "AT&TFORM";
  PutBigEndian(file, static_cast<uint32_t>(body.size()), 4);
  file += body;
  return WriteAll(path, file) ? std::string() : "cannot write " + path;
}

}  // namespace quirandelle::testing
