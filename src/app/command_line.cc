#include "app/command_line.h"

#include "base/version.h"

namespace wibo {
namespace {

constexpr std::string_view kHelpText =
    R"(Aufruf: wibo [PARTIENAME]
       wibo --undo [PARTIENAME]
       wibo --settings [PARTIENAME]
       wibo --players [PARTIENAME]
       wibo --help | --version

Wertet ein Turnier einer WIBO-Partie aus. Die Dateien der Partie liegen im aktuellen
Verzeichnis; fehlt der Partiename, fragt das Programm nach ihm. Gibt es die Partie noch
nicht, bietet es an, sie anzulegen.

Optionen:
  --undo      holt die Dateien vor dem letzten Lauf zurück (NAME.SPI.alt,
              NAME.TUR.alt, NAME.AUS.alt, NAME.txt.alt, NAME.HTM.alt), nach einer
              Rückfrage
  --settings  ändert die Einstellungen der Partie (Zeilen 14 bis 20 der
              Turnierdatei) im Dialog; mit --undo zurückzunehmen
  --players   benennt einen Spieler um oder nimmt ihn aus der Partie;
              mit --undo zurückzunehmen
  --help      zeigt diese Hilfe
  --version   zeigt die Version

Dateien (NAME: die ersten 8 Zeichen des Partienamens):
  NAME.TUR    Turnierdatei: Spielleiter, nächstes Turnier, Einstellungen
  NAME.SPI    Spielerdatei: Spieler in Ranglistenreihenfolge
  NAME.AUS    Textbericht des letzten Laufs (Codepage 437)
  NAME.txt    derselbe Textbericht in UTF-8, zum Verschicken per E-Mail
  NAME.HTM    derselbe Bericht als HTML-Seite
  NAME.*.alt  die Dateien vor dem letzten Lauf, für --undo
  NAME.JRN    nur während des Speicherns; nach einem Absturz schließt der nächste
              Start das Speichern mit ihm ab
  NAME.LCK    Sperre: nur ein Lauf zugleich wertet die Partie aus

Rückgabewerte:
  0  jedes geordnete Ende: ein vollständiger Lauf (gespeichert), eine neue Partie,
     eine Absage, eine fehlende Datei, ein zurückgeholter oder abgelehnter Rückgriff
  1  fataler Fehler: nichts gespeichert, die Dateien der Partie wie zuvor
  2  unbekannte Option
  3  die Partie wird gerade von einem anderen Lauf ausgewertet
)";

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  auto invalid = [&line](std::string why) {
    line.action = CommandLine::Action::kInvalid;
    line.error = std::move(why);
    return line;
  };
  bool namesOnly = false;
  for (const std::string& argument : arguments) {
    if (!namesOnly && argument == "--") {
      namesOnly = true;
    } else if (!namesOnly && argument.size() > 1 && argument[0] == '-') {
      CommandLine::Action action;
      if (argument == "--help" || argument == "-h") {
        action = CommandLine::Action::kHelp;
      } else if (argument == "--version") {
        action = CommandLine::Action::kVersion;
      } else if (argument == "--undo") {
        action = CommandLine::Action::kUndo;
      } else if (argument == "--settings") {
        action = CommandLine::Action::kSettings;
      } else if (argument == "--players") {
        action = CommandLine::Action::kPlayers;
      } else {
        return invalid("unbekannte Option: " + argument);
      }
      if (line.action != CommandLine::Action::kRun && line.action != action) {
        return invalid("nur eine der Optionen --undo, --settings, --players, --help, --version");
      }
      line.action = action;
    } else if (line.gameName) {
      return invalid("mehr als ein Partiename: " + argument);
    } else {
      line.gameName = argument;
    }
  }
  return line;
}

std::string_view HelpText() { return kHelpText; }

std::string VersionLine() {
  return std::string("wibo ") + kProgramVersion + " [" + kBuildStamp + "]\n";
}

}  // namespace wibo
