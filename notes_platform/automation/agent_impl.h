#pragma once

#include <memory>

#include "notes_platform/automation/agent_format.h"
#include "notes_platform/automation/notes_agent.h"

namespace notes::automation {

class DatabaseImpl;

class AgentImpl : public NotesAgent {
 public:
  AgentImpl(std::shared_ptr<DatabaseImpl> database, AgentDesign design)
      : database_(std::move(database)), design_(std::move(design)) {}

  QString Name() override;
  // The search types name the documents: none (0) runs the formula once without a document; every
  // other type runs it on every document of the database, as this platform keeps no record of what an
  // agent processed before and no read marks. A formula with SELECT changes the documents it selects.
  // A document that someone else saved while the formula ran on it is not saved over; after the run,
  // error AgentSkippedDocuments names those documents.
  void Run() override;

 private:
  std::shared_ptr<DatabaseImpl> database_;
  AgentDesign design_;
};

}  // namespace notes::automation
