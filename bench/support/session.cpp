/*
 * Creates a session object through the automation factory, casts it to a NotesSession and
 * initialises it before returning it.
 */
#include "bench/support/session.h"

#include <cstdio>
#include <cstdlib>

#include "notes_platform/automation/automation_factory.h"

namespace bench {

std::shared_ptr<notes::automation::NotesSession> backEndSession() {
  std::shared_ptr<notes::automation::NotesObject> object;
  NotesAutomationCreateObject("Lotus.NotesSession", &object);
  auto session = std::dynamic_pointer_cast<notes::automation::NotesSession>(object);
  // A missing object or one of another kind ends the benchmark at once.
  if (!session) {
    std::fprintf(stderr, "No session\n");
    std::abort();
  }
  session->Initialize();
  return session;
}

}  // namespace bench
