// The outbox folder of a game: its name, its refusals, its files written staged.
#include "mail/outbox.h"

#include <optional>

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "mail/delivery_record.h"
#include "state/change_checks.h"
#include "state/game_files.h"

namespace wibo {
namespace {

// `why` goes into the middle of the German sentence, right after the folder's name, so it must be
// a predicate in CP437 without a full stop.
[[noreturn]] void Refuse(const std::string& folder, const std::string& why) {
  throw FatalError("Fataler Fehler: Der Ordner \"" + folder + "\" " + why +
                   "; dort werden keine Mails abgelegt. Es wurde keine Mail versandt."_cp437);
}

void RefuseUnusable(FileSystem& files, const std::string& folder, const std::string& playerFile) {
  // Mails written through a link would be wherever it leads.
  if (files.LinkTarget(folder))
    Refuse(folder, "ist eine Verknüpfung und wird nicht verfolgt"_cp437);
  const std::optional<EntryOwnership> holder = files.Ownership(".");
  // Write bits the game's own folder already grants are handed on as allowed: if its group may
  // write there, kGroupMayWrite alone is passed. Without ownership information nothing is allowed.
  const unsigned allowed = holder ? holder->permissions & (kGroupMayWrite | kOthersMayWrite) : 0;
  if (const std::optional<EntryOwnership> foreign =
          ForeignToGame(files, folder, playerFile, allowed)) {
    Refuse(folder, "gehört dem Benutzer \""_cp437 + foreign->owner +
                       "\" oder darf von anderen geändert werden"_cp437);
  }
  // The question is put for a made-up file inside the folder, since new entries are what the
  // outbox needs; no such file is created here.
  if (const std::optional<std::string> obstacle = files.ChangeObstacle(folder + "/x.eml")) {
    Refuse(folder, "kann nicht beschrieben werden: "_cp437 + *obstacle);
  }
}

void MakeOrCheck(FileSystem& files, const std::string& folder, const std::string& playerFile) {
  if (files.HasEntry(folder)) {
    RefuseUnusable(files, folder, playerFile);
  } else {
    files.MakeFolder(folder);
  }
}

}  // namespace

std::string OutboxFolderName(const std::string& fileBaseName) { return fileBaseName + "-Post"; }

// The outbox comes first: if it is refused, the exception leaves the records' folder unmade. On a
// later run, folders made here go through the checks instead.
void PrepareOutbox(FileSystem& files, const std::string& fileBaseName) {
  const std::string playerFile = GameFileName(fileBaseName, kPlayerFileExtension);
  MakeOrCheck(files, OutboxFolderName(fileBaseName), playerFile);
  MakeOrCheck(files, RecordFolderName(fileBaseName), playerFile);
}

void WriteOutboxFile(FileSystem& files, const std::string& name, const std::string& bytes,
                     const std::string& playerFile, bool durable) {
  const std::string staged = name + std::string(kStagedSuffix);
  if (files.HasEntry(staged)) files.Remove(staged);
  std::unique_ptr<WritableFile> file = files.Create(staged, NewFileAccess::Like(playerFile));
  file->Write(bytes);
  if (durable) {
    file->Close();
  } else {
    file->CloseUnsynced();
  }
  // Renaming comes last, after either way of closing: an exception while writing or closing leaves
  // `name` as it was, and the next call for that name removes the staged remains.
  files.Rename(staged, name);
}

}  // namespace wibo
