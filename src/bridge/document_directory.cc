/*
 * Opens a document with ddjvuapi, waits until its structure is decoded and walks its file
 * directory, from which the callers collect page names or component files. ForEachFile owns the
 * library objects for the length of one call and hands each entry to a callback. The test for an
 * indirect document does without the library and looks only at the first bytes of the file.
 */
#include "bridge/document_directory.h"
#include "outline/translation.h"

#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include <libdjvu/ddjvuapi.h>

namespace quirandelle {
namespace {

// Empties the message queue and keeps the latest error text. The text is copied before the pop,
// after which the message is no longer valid.
void Drain(ddjvu_context_t* context, std::string& last_error) {
  while (const ddjvu_message_t* message = ddjvu_message_peek(context)) {
    if (message->m_any.tag == DDJVU_ERROR && message->m_error.message != nullptr) {
      last_error = message->m_error.message;
    }
    ddjvu_message_pop(context);
  }
}

// Calls `each` with every file of the document's directory; false, with
// `why` set, when the directory cannot be read.
bool ForEachFile(const std::string& path, std::string& why, const std::function<void(const ddjvu_fileinfo_t&)>& each) {
  ddjvu_context_t* context = ddjvu_context_create("quirandelle");
  if (context == nullptr) {
    why = translate("quirandelle", "DjVuLibre could not start");
    return false;
  }
  bool read = false;
  std::string last_error;
  if (ddjvu_document_t* document = ddjvu_document_create_by_filename_utf8(context, path.c_str(), 0)) {
    // Decoding runs in the library's own thread; the wait blocks until a message arrives, and
    // draining the queue lets the next wait block again.
    while (!ddjvu_document_decoding_done(document)) {
      ddjvu_message_wait(context);
      Drain(context, last_error);
    }
    if (!ddjvu_document_decoding_error(document)) {
      read = true;
      const int files = ddjvu_document_get_filenum(document);
      for (int i = 0; i < files && read; ++i) {
        ddjvu_fileinfo_t info;
        // One unreadable entry ends the walk and fails the whole call, though `each` has already
        // seen the earlier entries. Both callers drop their partial list then.
        read = ddjvu_document_get_fileinfo(document, i, &info) == DDJVU_JOB_OK;
        if (read) each(info);
      }
    }
    ddjvu_document_release(document);
  }
  // Catches errors posted after the last wait, or when no document could be created, before the
  // context goes.
  Drain(context, last_error);
  ddjvu_context_release(context);
  if (!read) why = last_error.empty() ? translate("quirandelle", "the document's directory cannot be read") : last_error;
  return read;
}

}  // namespace

std::optional<std::vector<PageName>> ReadPageNames(const std::string& path, std::string& why) {
  std::vector<PageName> names;
  if (!ForEachFile(path, why, [&](const ddjvu_fileinfo_t& info) {
        // 'P' marks a page; shared files and thumbnails are passed over, so the result is in page
        // order.
        if (info.type != 'P') return;
        // The strings are copied here, as they belong to the document, which is released before
        // ForEachFile returns.
        PageName page{info.id != nullptr ? info.id : "", info.title != nullptr ? info.title : ""};
        if (page.title == page.id) page.title.clear();  // a page without a title of its own
        names.push_back(std::move(page));
      })) {
    return std::nullopt;
  }
  return names;
}

bool IsIndirectDocument(const std::string& path) {
  // "AT&T" "FORM" size "DJVM" "DIRM" size, then the directory's first byte,
  // whose high bit says the files are bundled in this one.
  unsigned char head[25];
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t n = read(fd, head, sizeof head);
  close(fd);
  // A file too short for this header, like one that cannot be opened, counts as not indirect.
  if (n != static_cast<ssize_t>(sizeof head)) return false;
  const std::string_view bytes(reinterpret_cast<const char*>(head), sizeof head);
  // Two 4-byte sizes, at offsets 8 and 20, are skipped, which puts the flag byte at 24. There 0x81
  // means bundled and 0x01 indirect.
  return bytes.substr(0, 8) == "AT&TFORM" && bytes.substr(12, 8) == "DJVMDIRM" && (head[24] & 0x80) == 0;
}

std::optional<std::vector<std::string>> ReadComponentFiles(const std::string& index, std::string& why) {
  std::vector<std::string> files;
  if (!ForEachFile(index, why, [&](const ddjvu_fileinfo_t& info) {
        // An entry with neither name nor id is kept as an empty string, so that the caller can
        // notice it and refuse the document.
        files.emplace_back(info.name != nullptr ? info.name : info.id != nullptr ? info.id : "");
      })) {
    return std::nullopt;
  }
  return files;
}

}  // namespace quirandelle
