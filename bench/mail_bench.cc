// --mail-in on the real file system: a Maildir of 10,000 mails read, placed, the moves file and
// a reply to each mail written into the outbox; and an mbox file of 100 MB read.

// The game is the example game with an address for each player; the mails are a season's worth:
// each player's move many times over, newcomers, strangers, HTML and quoted-printable mails. Each
// run starts without the outbox, so every reply is written anew.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/mail_in.h"
#include "engine/random_source.h"
#include "mail/mail_library.h"
#include "mail/mailbox.h"
#include "state/address_book.h"
#include "state/address_file.h"
#include "state/game_folder.h"
#include "state/real_file_system.h"
#include "support/example_game.h"
#include "support/screen_console.h"

namespace wibo {
namespace {

namespace fs = std::filesystem;

struct Sender {
  const char* cp437Name;
  const char* address;
  const char* move;
};
constexpr Sender kSenders[] = {
    {"Bernd K\x81hn", "bernd@example.org", "53>60 1>5"},
    {"Anna Falk", "anna@example.org", "63>70"},
    {"Carla Stern", "carla@example.net", "45>50"},
    {"Dieter Wolf", "dieter@example.com", "-"},
    {"Gabi Strau\xE1", "gabi@example.org", "71>75"},
    {"Eva Brandt", "eva@example.com", "NMR"},
    {"Frank Adler", "frank@example.org", "76>80"},
    {"Heinz Berg", "heinz@example.org", "61>65 2>4"},
};

/// Mail `i` of the season: most are players' moves, some newcomers' and strangers'.
std::string SeasonMail(int i, std::size_t padding = 0) {
  const Sender& sender = kSenders[i % 8];
  const std::string date = "Mon, " + std::to_string(1 + i % 28) + " Jan 2027 " +
                           std::to_string(10 + i % 10) + ":" + std::to_string(10 + i % 50) +
                           ":00 +0100";
  std::string mail = "Message-ID: <season-" + std::to_string(i) +
                     "@example.org>\n"
                     "Date: " +
                     date + "\nTo: klaus@example.org\nMIME-Version: 1.0\n";
  if (i % 97 == 0) {
    return mail + "From: neu" + std::to_string(i) +
           "@example.net\nSubject: Mitspielen\n"
           "Content-Type: text/plain; charset=utf-8\n\nNeu: Neuling " +
           std::to_string(i) + ": 310 240 180 120 55 3\n";
  }
  if (i % 89 == 0) {
    return mail +
           "From: fremd@example.invalid\nSubject: Hallo\nContent-Type: text/plain\n\n"
           "Hallo!\n";
  }
  mail += std::string("From: ") + sender.address + "\nSubject: Zug\n";
  if (i % 5 == 0) {
    return mail +
           "Content-Type: text/html; charset=utf-8\nContent-Transfer-Encoding: "
           "quoted-printable\n\n<div>Hallo,</div><div>" +
           sender.move + "</div><blockquote>alter Zug</blockquote>\n";
  }
  return mail + "Content-Type: text/plain; charset=utf-8\n\nHallo Klaus,\n\n" + sender.move +
         "\n\n" + std::string(padding, 'x') + "\nGruss\n-- \nSignatur\n> alter Zug: ?\n";
}

/// The example game with an address for each player and the game master, in `folder`.
void PutGame(const fs::path& folder) {
  fs::create_directories(folder);
  for (const char* name : {"Beispiel.SPI", "Beispiel.TUR"}) {
    std::ofstream(folder / name, std::ios::binary) << testing::ReadExample(name);
  }
  AddressBook book;
  book.masterAddress = "klaus@example.org";
  for (const Sender& sender : kSenders) SetAddress(book, sender.cp437Name, sender.address);
  std::ofstream(folder / "Beispiel.ADR", std::ios::binary) << FormatAddressFile(book);
}

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "wibo_mail_bench_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_MailInOfAMaildir(benchmark::State& state) {
  const int mails = static_cast<int>(state.range(0));
  Scratch scratch;
  const fs::path game = scratch.path() / "game";
  const fs::path maildir = scratch.path() / "Maildir";
  PutGame(game);
  for (const char* sub : {"tmp", "new", "cur"}) fs::create_directories(maildir / sub);
  for (int i = 0; i < mails; ++i) {
    std::ofstream(maildir / (i % 3 == 0 ? "cur" : "new") /
                      (std::to_string(1799050000 + i) + ".M" + std::to_string(i) + ".host"),
                  std::ios::binary)
        << SeasonMail(i);
  }
  const fs::path before = fs::current_path();
  fs::current_path(game);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(game / "Beispiel-Post");
    fs::remove(scratch.path() / "zuege.txt");
    testing::ScreenConsole console;
    RealFileSystem system;
    GameFolder files(system, TextEncoding::kUtf8);
    SystemClock clock;
    auto random = MakeSeededRandom(1);
    MailInRequest request;
    request.gameName = "Beispiel";
    request.mailbox = SystemText(maildir.string());
    request.movesFile = SystemText((scratch.path() / "zuege.txt").string());
    state.ResumeTiming();
    if (RunMailIn(console, files, system, clock, *random, request) != 0) {
      state.SkipWithError("--mail-in did not complete");
      break;
    }
  }
  fs::current_path(before);
  state.counters["mails"] = mails;
}
BENCHMARK(BM_MailInOfAMaildir)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadAnMboxOf100MB(benchmark::State& state) {
  Scratch scratch;
  const fs::path mbox = scratch.path() / "Inbox";
  std::size_t size = 0;
  int count = 0;
  {
    std::ofstream out(mbox, std::ios::binary);
    // Mails of some 10 KB each, as with a long quote or a signature's image in text.
    for (; size < 100u * 1024 * 1024; ++count) {
      const std::string mail =
          "From - Mon Jan 04 10:00:00 2027\n" + SeasonMail(count, 10 * 1024) + "\n";
      out << mail;
      size += mail.size();
    }
  }
  const MailLibrary library;
  for (auto _ : state) {
    const MailboxReading reading = ReadMailbox(mbox.string());
    if (reading.entries.size() != static_cast<std::size_t>(count)) {
      state.SkipWithError("not every mail was read");
      break;
    }
  }
  state.counters["mails"] = count;
  state.counters["MB"] = static_cast<double>(size) / (1024 * 1024);
}
BENCHMARK(BM_ReadAnMboxOf100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace wibo

BENCHMARK_MAIN();
