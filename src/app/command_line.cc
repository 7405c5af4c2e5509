// The parsing of wibo's command line, its --help text and its version line.
#include "app/command_line.h"

#include "base/cp437_text.h"
#include "base/version.h"

namespace wibo {
namespace {

// Turns the argument list into a single CommandLine value and holds the fixed texts that go with
// it; nothing is printed or opened here, the caller acts on the result. The parser first walks the
// arguments once, sorting them into options, option values and bare names. Only then does it give
// the names their meaning and test which options go together, so a command may stand before or
// after the names. The first problem found ends the parsing with kInvalid and a reason. Option
// names and exit codes are spelled out again in the help text, so a change to either has to be
// made there too.
constexpr Cp437Literal kHelpText =
    R"(Aufruf: wibo [PARTIENAME]
       wibo PARTIENAME --moves ZUGDATEI [--check]
       wibo --moves-template PARTIENAME [ZUGDATEI]
       wibo --export PARTIENAME [ORDNER]
       wibo --undo [PARTIENAME]
       wibo --settings [PARTIENAME]
       wibo --players [PARTIENAME]
       wibo PARTIENAME --mail-in POSTFACH [ZUGDATEI] [--send] [--remind]
       wibo PARTIENAME --mail-out [--send]
       wibo --pages [PARTIENAME]
       wibo --help | --version

Wertet ein Turnier einer WIBO-Partie aus. Die Dateien der Partie liegen im
aktuellen Verzeichnis; fehlt der Partiename, fragt das Programm nach ihm.
Gibt es die Partie noch nicht, bietet es an, sie anzulegen.

Optionen:
  --moves ZUGDATEI
              nimmt die Züge aus der Zugdatei statt sie abzufragen; sie wird
              zuerst ganz geprüft, und bei einem Fehler ändert sich nichts
              (Rückgabewert 1)
  --check     mit --moves: prüft die Zugdatei nur und endet (0: in Ordnung,
              1: Fehler); ändert nie eine Datei
  --moves-template PARTIENAME [ZUGDATEI]
              schreibt die Vorlage der Zugdatei des nächsten Laufs (in
              ZUGDATEI oder auf die Standardausgabe); ändert nie eine Datei
              der Partie
  --export PARTIENAME [ORDNER]
              schreibt die Tabellen der Saison aus den Turnierdaten im Archiv
              für eine Tabellenkalkulation (NAME-Turniere.csv,
              NAME-Rangliste.csv, NAME-Spieler.csv) in ORDNER oder den
              aktuellen Ordner; ändert nie eine Datei der Partie
  --undo      holt die Dateien vor dem letzten Lauf zurück (NAME.SPI.alt,
              NAME.TUR.alt, NAME.AUS.alt, NAME.txt.alt, NAME.HTM.alt,
              NAME.ZUG.alt), nach einer Rückfrage
  --settings  ändert die Einstellungen der Partie (Zeilen 14 bis 20 der
              Turnierdatei) im Dialog; mit --undo zurückzunehmen
  --players   benennt einen Spieler um oder nimmt ihn aus der Partie;
              mit --undo zurückzunehmen
  --mail-out  schickt nach einem Lauf jedem Spieler mit Mail-Adresse seine
              Ergebnisse und die Berichte, als .eml-Datei in den Ordner
              NAME-Post; ändert keine Datei der Partie
  --mail-in POSTFACH [ZUGDATEI]
              liest die Züge aus dem Postfach (Maildir, mbox-Datei oder Ordner
              mit .eml-Dateien) in die Zugdatei (ohne ZUGDATEI: zuege.txt),
              listet jede Mail und legt jedem Absender eine Antwort nach
              NAME-Post; ändert keine Datei der Partie
  --remind    mit --mail-in: erinnert jeden Spieler mit Adresse, von dem
              noch kein Zug kam
  --send      mit --mail-out oder --mail-in: übergibt die Mails dem
              Versandbefehl (sendmail -t -i oder dem in NAME.ADR
              eingetragenen); keine Mail geht zweimal
  --pages     schreibt die Saisonseiten im Archiv (NAME-Archiv/index.html und
              eine Seite je Spieler) neu, aus dem Archiv, wie es ist; ändert
              keine andere Datei
  --help      zeigt diese Hilfe
  --version   zeigt die Version

Dateien (NAME: die ersten 8 Zeichen des Partienamens):
  NAME.TUR    Turnierdatei: Spielleiter, nächstes Turnier, Einstellungen
  NAME.SPI    Spielerdatei: Spieler in Ranglistenreihenfolge
  NAME.AUS    Textbericht des letzten Laufs (Codepage 437)
  NAME.txt    derselbe Textbericht in UTF-8, zum Verschicken per E-Mail
  NAME.HTM    derselbe Bericht als HTML-Seite
  NAME.ZUG    die Zugdatei des letzten Laufs mit --moves
  NAME.*.alt  die Dateien vor dem letzten Lauf, für --undo
  NAME.JRN    nur während des Speicherns; nach einem Absturz schließt
              der nächste Start der Partie das Speichern mit ihm ab
  NAME.LCK    Sperre: nur ein Lauf zugleich wertet die Partie aus
  NAME.WRF    die Würfel des letzten Laufs; nach --undo verwendet sie
              der nächste Lauf desselben Turniers wieder
  NAME.WRF.offen
              die Würfel eines Laufs, der vor dem Speichern abbrach
  NAME-Archiv/NAME-6.txt, NAME-Archiv/NAME-6.HTM
              die Berichte jedes Laufs (hier von Turnier 6), nie ersetzt
  NAME-Archiv/index.html, NAME-Archiv/spieler-*.html
              die Saisonseiten: Rangliste, Verlauf und Turniere der Partie,
              eine Seite je Spieler; jeder Lauf schreibt sie neu
  NAME-Archiv/NAME-6.csv
              die Ergebnisse des Turniers als Daten, für --export
  NAME-Post/  die Mails von --mail-out und --mail-in; NAME-Post/versandt:
              was schon versandt wurde

Rückgabewerte:
  0  jedes geordnete Ende: ein vollständiger Lauf (gespeichert), eine neue
     Partie, eine Absage, eine fehlende Partie-Datei (bei jedem Aufruf),
     ein zurückgeholter oder abgelehnter Rückgriff
  1  fataler Fehler, eine fehlerhafte Zugdatei, eine Partie, die es nicht
     gibt (--check, --moves-template, --export, --pages, --settings,
     --players), ein unterbrochenes Speichern (--check, --moves-template,
     --export), ein Archiv ohne Turnierdaten (--export): nichts
     gespeichert, die Dateien der Partie wie zuvor
  2  eine falsche Kommandozeile, etwa eine unbekannte Option; ein Befehl
     für Mails in einem Programm ohne Mail
  3  die Partie wird gerade von einem anderen Lauf ausgewertet
)"_cp437;

// On two lines: one would be wider than the screen.
constexpr Cp437Literal kOneCommandOnly =
    "nur eine der Optionen --undo, --settings, --players, --pages,\n"
    "--moves-template, --export, --mail-in, --mail-out, --help, --version"_cp437;

}  // namespace

// The action starts as kRun, which here also means "no command seen yet": the tests for a second
// command rely on that. Syntax errors are reported from inside the loop, in argument order; wrong
// combinations are reported after it, when the action is final.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // Returns a copy of the line, so that a caller can write `return invalid(...)`. Fields filled
  // before the error keep their values, which is why the action has to be looked at before
  // anything else in the result.
  auto invalid = [&line](Cp437Literal why, std::string argument = "") {
    line.action = CommandLine::Action::kInvalid;
    line.error = why;
    // Kept apart from the reason because the two differ in encoding: the reason is CP437, the
    // argument is in whatever the terminal sent. Joined in one string they could not be converted
    // correctly.
    line.errorArgument = SystemText(std::move(argument));
    return line;
  };
  bool namesOnly = false;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Only the first "--" is swallowed. Everything after it is a name, even one that starts with a
    // dash: `-- -Runde` gives the game name "-Runde", and a second "--" would be a name itself.
    if (!namesOnly && argument == "--") {
      namesOnly = true;
    } else if (!namesOnly && argument == "--moves") {
      // Tested before the index moves on, as the value is read from the next element without
      // another bounds check.
      if (i + 1 == arguments.size()) return invalid("--moves braucht den Namen der Zugdatei"_cp437);
      if (line.movesFile) return invalid("--moves mehr als einmal"_cp437);
      // Advancing the index consumes the value, so the loop does not meet it again as a name. The
      // value is taken whatever it looks like: in `--moves -` the file is "-".
      line.movesFile = SystemText(arguments[++i]);
    } else if (!namesOnly && argument == "--check") {
      // Whether --moves is there as well is tested after the loop, since it may still follow, as
      // in `--check --moves zuege.txt`. Repeating the flag changes nothing.
      line.checkOnly = true;
    } else if (!namesOnly && argument == "--mail-in") {
      if (i + 1 == arguments.size()) return invalid("--mail-in braucht das Postfach"_cp437);
      // Has to come before the test of the action: after a first --mail-in the action is kMailIn,
      // and a repetition would otherwise be refused with the less fitting message about several
      // commands.
      if (line.mailbox) return invalid("--mail-in mehr als einmal"_cp437);
      if (line.action != CommandLine::Action::kRun) return invalid(kOneCommandOnly);
      line.action = CommandLine::Action::kMailIn;
      line.mailbox = SystemText(arguments[++i]);
    } else if (!namesOnly && argument == "--send") {
      line.send = true;
    } else if (!namesOnly && argument == "--remind") {
      // A lone "-" and an empty argument fail the next test's length condition and so end up among
      // the names.
      line.remind = true;
    } else if (!namesOnly && argument.size() > 1 && argument[0] == '-') {
      // Left without a value on purpose: each branch below either sets it or returns.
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
      } else if (argument == "--pages") {
        action = CommandLine::Action::kPages;
      } else if (argument == "--moves-template") {
        action = CommandLine::Action::kMovesTemplate;
      } else if (argument == "--export") {
        action = CommandLine::Action::kExport;
      } else if (argument == "--mail-out") {
        action = CommandLine::Action::kMailOut;
      } else {
        return invalid("unbekannte Option: "_cp437, argument);
      }
      // The same command given twice is accepted, two different ones are not: `--undo --undo`
      // passes, `--undo --pages` is refused. A --mail-in seen earlier is caught here too, because
      // it has already set the action.
      if (line.action != CommandLine::Action::kRun && line.action != action) {
        return invalid(kOneCommandOnly);
      }
      line.action = action;
    } else {
      names.push_back(argument);
    }
  }
  const bool writesTemplate = line.action == CommandLine::Action::kMovesTemplate;
  const bool exports = line.action == CommandLine::Action::kExport;
  const bool readsMail = line.action == CommandLine::Action::kMailIn;
  // These three commands take a second name, a file or folder, after the game's.
  const bool namesFile = writesTemplate || exports || readsMail;
  // The message names the first surplus argument. `--undo A B` has two names where one is allowed
  // and reports "B"; `--export A B C` reports "C".
  if (names.size() > (namesFile ? 2u : 1u)) {
    return invalid("mehr als ein Partiename: "_cp437, names[namesFile ? 2 : 1]);
  }
  if (!names.empty()) line.gameName = SystemText(names[0]);
  // Two names get this far only with one of the three commands above, so the last alternative can
  // be nothing but the template file. `--export Beispiel Tabellen` sets the game "Beispiel" and
  // the export folder "Tabellen".
  if (names.size() == 2) {
    (exports     ? line.exportFolder
     : readsMail ? line.mailMovesFile
                 : line.templateFile) = SystemText(names[1]);
  }
  if (line.remind && !readsMail) return invalid("--remind nur mit --mail-in"_cp437);
  // A single name is taken as the game, not as the file, so this catches only a command line
  // without any name.
  if (writesTemplate && !line.gameName)
    return invalid("--moves-template braucht den Partienamen"_cp437);
  if (exports && !line.gameName) return invalid("--export braucht den Partienamen"_cp437);
  // Together with the test of --moves below, this also keeps --check away from the other commands:
  // it needs a moves file, and a moves file needs a run.
  if (line.checkOnly && !line.movesFile) return invalid("--check nur mit --moves"_cp437);
  if (line.action == CommandLine::Action::kMailOut && !line.gameName) {
    return invalid("--mail-out braucht den Partienamen"_cp437);
  }
  // --help and --version let the flag pass, so that adding one of them to a mail command still
  // shows the text instead of a refusal.
  if (line.send && line.action != CommandLine::Action::kMailOut && !readsMail &&
      line.action != CommandLine::Action::kHelp && line.action != CommandLine::Action::kVersion) {
    return invalid("--send nur mit --mail-in oder --mail-out"_cp437);
  }
  // An action of kRun means that no command was given. `--moves zuege.txt --undo` is refused here,
  // in either order.
  if (line.movesFile && line.action != CommandLine::Action::kRun &&
      line.action != CommandLine::Action::kHelp && line.action != CommandLine::Action::kVersion) {
    return invalid("--moves nur für einen Lauf der Auswertung"_cp437);
  }
  return line;
}

// The result is meant to be shown inside a command, as in ShowChangeBrokenOff: Beispiel stays as
// it is, Alte Runde becomes "Alte Runde" with the quotes.
std::string CommandLineName(const std::string& name) {
  return name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
}

Cp437Literal HelpText() { return kHelpText; }

// The two pieces are joined at compile time and the suffix applies to the whole. The text has no
// line end, unlike the help text and the version line.
Cp437Literal WithoutMailLine() {
  return "wibo: Dieses Programm ist ohne Mail gebaut (ohne GMime); --mail-in und --mail-out "
         "gibt es hier nicht."_cp437;
}

// Starting from a std::string makes each + append to a string. The line end is included, so the
// caller adds none.
std::string VersionLine() {
  return std::string("wibo ") + kProgramVersion + " [" + kBuildStamp + "]\n";
}

}  // namespace wibo
