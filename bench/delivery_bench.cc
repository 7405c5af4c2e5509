// The answering half of a mailbox of 10,000 mails: as many replies composed and written into the
// outbox of a game on the real file system, each recorded as delivered. Under 5 s in all.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/random_source.h"
#include "mail/delivery.h"
#include "state/real_file_system.h"

namespace {

namespace fs = std::filesystem;

constexpr int kReplies = 10000;

void DeliverRepliesIntoTheOutbox(benchmark::State& state) {
  // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds the
  // real folder name.
  std::string pattern = (fs::temp_directory_path() / "wibo_delivery_bench_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path folder = pattern;
  const fs::path before = fs::current_path();
  // The game file below and the name "BENCH" carry no path, so the working folder has to change
  // first.
  fs::current_path(folder);
  // The temporary stream closes at the end of this statement, so the file is written before the
  // delivery opens.
  std::ofstream("BENCH.SPI") << "players\n";
  wibo::RealFileSystem files;
  wibo::SystemClock clock;
  std::unique_ptr<wibo::RandomSource> random = wibo::MakeSeededRandom(1);
  int round = 0;
  for (auto _ : state) {
    // Opened inside the timed loop, so its cost counts too.
    std::unique_ptr<wibo::MailDelivery> delivery =
        wibo::OpenMailDelivery(files, "BENCH", /*send=*/false, "", clock, *random);
    for (int i = 0; i < kReplies; ++i) {
      wibo::OutgoingMail reply;
      reply.from = "Spielleiter <spielleiter@example.org>";
      reply.to = "spieler" + std::to_string(i) + "@example.org";
      reply.subject = "Re: Zug für Turnier 3";
      reply.inReplyTo = "<" + std::to_string(i) + ".move@example.org>";
      reply.references = {reply.inReplyTo};
      reply.text = "Dein Zug 63>70 wird ausgewertet.\nSchläger danach: 300 250 120 80 40 10\n";
      // Round and index keep keys distinct: "Antwort 0 9999" is followed by "Antwort 1 0".
      reply.deliveryKey = "Antwort " + std::to_string(round) + " " + std::to_string(i);
      benchmark::DoNotOptimize(delivery->Deliver(reply));
    }
    ++round;
  }
  // Step out before deleting, or the process would be left in a removed folder.
  fs::current_path(before);
  fs::remove_all(folder);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kReplies);
}
// Fixed at one round, 10,000 items, since nothing empties the folder between rounds.
BENCHMARK(DeliverRepliesIntoTheOutbox)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
