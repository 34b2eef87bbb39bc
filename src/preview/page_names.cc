/*
 * Opens the document in a DjVuLibre context of its own, blocks until its decoding is done, then
 * lists its page components, keeping the last error message to explain a failure.
 */
#include "preview/page_names.h"

#include <libdjvu/ddjvuapi.h>

namespace quirandelle {
namespace {

void Drain(ddjvu_context_t* context, std::string& last_error) {
  while (const ddjvu_message_t* message = ddjvu_message_peek(context)) {
    if (message->m_any.tag == DDJVU_ERROR && message->m_error.message != nullptr) {
      // Copied before the pop, which frees the message and its text.
      last_error = message->m_error.message;
    }
    ddjvu_message_pop(context);
  }
}

}  // namespace

std::optional<std::vector<PageName>> ReadPageNames(const std::string& path, std::string& why) {
  ddjvu_context_t* context = ddjvu_context_create("quirandelle");
  if (context == nullptr) {
    why = "DjVuLibre could not start";
    return std::nullopt;
  }
  std::optional<std::vector<PageName>> names;
  std::string last_error;
  if (ddjvu_document_t* document = ddjvu_document_create_by_filename_utf8(context, path.c_str(), 0)) {
    while (!ddjvu_document_decoding_done(document)) {
      ddjvu_message_wait(context);
      Drain(context, last_error);
    }
    if (!ddjvu_document_decoding_error(document)) {
      names.emplace();
      const int files = ddjvu_document_get_filenum(document);
      for (int i = 0; i < files; ++i) {
        ddjvu_fileinfo_t info;
        if (ddjvu_document_get_fileinfo(document, i, &info) != DDJVU_JOB_OK) {
          // One unreadable entry discards the whole list, so a caller does not get a partial one.
          names.reset();
          break;
        }
        // Positions in the result count pages, not files: with a page, a shared file and a page,
        // the second page lands at 1, not 2.
        if (info.type != 'P') continue;
        PageName page{info.id != nullptr ? info.id : "", info.title != nullptr ? info.title : ""};
        if (page.title == page.id) page.title.clear();  // a page without a title of its own
        names->push_back(std::move(page));
      }
    }
    ddjvu_document_release(document);
  }
  // Picks up messages still queued, also when no document was created, before `why` is chosen.
  Drain(context, last_error);
  ddjvu_context_release(context);
  if (!names) why = last_error.empty() ? "the document's pages cannot be read" : last_error;
  return names;
}

}  // namespace quirandelle
