// gesture_fuzz: plays random gesture sequences in mayasim sessions with the checker plug-in loaded,
// shrinks each failing sequence to a short input script, and prints it. See tests/gestures/README.md.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "generator.h"
#include "sequence.h"
#include "session.h"
#include "shrinker.h"

namespace {

using namespace gesturefuzz;

// Reads the command line into options, then does one job: prints a seed's script, replays or
// shrinks a script file, or plays listed or consecutive seeds. In a run, worker threads claim
// seeds from a shared counter, build each sequence from its fixture's cached screen positions,
// play it and collect the failures not already known. Only after the workers have joined are the
// failures sorted, shrunk and reported one at a time, so shrinking has the session slots to
// itself. The exit status is 0 for a pass, 1 for a failure, and 2 for bad usage or an unreadable
// script.
const char kUsage[] =
    "usage: gesture_fuzz [--seconds S [--seed FIRST] | --seeds A-B[,C...] | --print SEED | --play FILE |\n"
    "                     --shrink FILE] [--jobs N] [--known FILE] [--out DIR] [--shrink-runs N]\n"
    "                     [--shrink-each N]\n"
    "                     [--timeout S] [--steps MIN-MAX] [--ignore INVARIANT,...] [--mayasim EXE]\n"
    "                     [--checker PLUGIN]\n";

// Two flags record that an option was given, since its value cannot tell: haveFirstSeed keeps an
// explicit --seed 0 apart from no seed at all. shrinkPerInvariant limits timed runs only, and a
// shrinkRuns of 0 or less turns shrinking off everywhere.
struct Options {
    double seconds = 0;
    uint64_t firstSeed = 0;
    bool haveFirstSeed = false;
    std::vector<uint64_t> seeds;
    bool haveSeeds = false;
    std::string print, play, shrinkFile, known, out = "gesture-fuzz";
    int jobs = 2, shrinkRuns = 200, shrinkPerInvariant = 2;
    GeneratorLimits limits;
    SessionSettings session;
};

// Appends the seeds of a comma-separated list with inclusive ranges: "3-5,9" adds 3, 4, 5 and 9.
// Order and duplicates are kept, so a seed listed twice is played twice. A reversed range such as
// "5-3" fails, as does an empty list.
bool parseSeeds(const std::string& text, std::vector<uint64_t>& seeds) {
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        const size_t dash = part.find('-');
        char* end = nullptr;
        const uint64_t a = std::strtoull(part.c_str(), &end, 10);
        // strtoull leaves end at the start when it finds no digits, so "x" or the empty part in
        // "1,,2" is refused instead of being read as seed 0.
        if (end == part.c_str()) return false;
        uint64_t b = a;
        if (dash != std::string::npos) {
            b = std::strtoull(part.c_str() + dash + 1, &end, 10);
            if (b < a) return false;
        }
        for (uint64_t s = a; s <= b; ++s) seeds.push_back(s);
    }
    return !seeds.empty();
}

// Settings are applied from weakest to strongest: the built-in paths, then the timeout from the
// environment, then the arguments, where a later option replaces an earlier one. False makes main
// print the usage.
bool parse(int argc, char** argv, Options& o) {
    o.session.mayasim = GESTURE_FUZZ_MAYASIM;
    o.session.checker = GESTURE_FUZZ_CHECKER;
    if (const char* t = std::getenv("GESTURE_FUZZ_TIMEOUT")) o.session.timeoutSeconds = std::atoi(t);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the argument it returns, so each option must call it exactly once, or the
        // loop would take the value for an option. At the end of the line it gives an empty
        // string, which the number options read as 0.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--seconds") {
            o.seconds = std::atof(value().c_str());
        } else if (a == "--seed") {
            o.firstSeed = std::strtoull(value().c_str(), nullptr, 10);
            o.haveFirstSeed = true;
        } else if (a == "--seeds") {
            if (!parseSeeds(value(), o.seeds)) return false;
            o.haveSeeds = true;
        } else if (a == "--print") {
            o.print = value();
        } else if (a == "--play") {
            o.play = value();
        } else if (a == "--shrink") {
            o.shrinkFile = value();
        } else if (a == "--jobs") {
            // At least one worker: with none, no seed would be played and the run would end as if
            // it had passed.
            o.jobs = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--known") {
            o.known = value();
        } else if (a == "--out") {
            o.out = value();
        } else if (a == "--shrink-runs") {
            o.shrinkRuns = std::atoi(value().c_str());
        } else if (a == "--timeout") {
            o.session.timeoutSeconds = std::atoi(value().c_str());
        } else if (a == "--steps") {
            const std::string v = value();
            // Both bounds are required: "30-60" sets 30 and 60, while "30" alone matches one
            // number and is refused.
            if (std::sscanf(v.c_str(), "%d-%d", &o.limits.minSteps, &o.limits.maxSteps) != 2) return false;
        } else if (a == "--shrink-each") {
            o.shrinkPerInvariant = std::atoi(value().c_str());
        } else if (a == "--ignore") {
            // Goes into the process environment rather than the options. It is set here, before
            // any thread exists, because changing the environment while other threads read it is a
            // data race.
            setenv("GESTURE_IGNORE", value().c_str(), 1);
        } else if (a == "--mayasim") {
            o.session.mayasim = value();
        } else if (a == "--checker") {
            o.session.checker = value();
        } else {
            return false;
        }
    }
    return true;
}

// A file that cannot be opened reads as empty text, which for the known list means no known
// failures.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Seeds known to fail on the current code, with the invariant they break: "SEED INVARIANT NOTE...".
std::map<uint64_t, std::string> readKnown(const std::string& path) {
    std::map<uint64_t, std::string> known;
    if (path.empty()) return known;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
        std::istringstream w(line);
        uint64_t seed = 0;
        std::string invariant;
        // Comments, blank lines and lines without both a seed and a word after it are skipped;
        // whatever follows the invariant is a free note. If a seed appears twice, the last line
        // wins.
        if (line.empty() || line[0] == '#' || !(w >> seed >> invariant)) continue;
        known[seed] = invariant;
    }
    return known;
}

// One object serves all the worker threads. The options stay unchanged after construction and so
// need no lock; probeMutex_ guards the probe cache and printMutex_ keeps the workers' messages
// whole.
class Fuzzer {
  public:
    explicit Fuzzer(const Options& options) : o_(options) {
        std::filesystem::create_directories(o_.out);
        // Made absolute so that the path means the same folder whatever the working directory of
        // the process that uses it.
        o_.session.workDir = std::filesystem::absolute(o_.out).string() + "/sessions";
    }

    // The fixture's screen positions, read once (a mayasim session of its own).
    const Probe& probe(const Fixture& fixture) {
        std::unique_lock<std::mutex> lock(probeMutex_);
        auto it = probes_.find(fixture.name);
        if (it != probes_.end()) return it->second;
        // The lock is not held while the session plays, so workers on other fixtures are not held
        // up. Two workers may therefore probe the same fixture at once; the emplace below keeps
        // the first result and drops the second.
        lock.unlock();
        Sequence s;
        s.setup = sceneLines(fixture);
        std::string script;
        for (const std::string& line : s.setup) script += line + "\n";
        script += "mel gestureCheck -probe\nmel gestureCheck -end\n";
        std::string output;
        const Outcome outcome = playScript(o_.session, script, &output);
        if (!outcome.invariant.empty())
            std::fprintf(stderr, "gesture_fuzz: the probe of fixture %s: %s %s\n", fixture.name.c_str(),
                         outcome.invariant.c_str(), outcome.message.c_str());
        lock.lock();
        // The reference stays valid without the lock: map entries do not move when others are
        // added, and none is ever erased or changed.
        return probes_.emplace(fixture.name, readProbe(output)).first->second;
    }

    // The step limits go in beside the seed, so repeating a run's sequence by its seed needs the
    // same --steps. The first call for a fixture also costs a probe session.
    Sequence sequenceOf(uint64_t seed) { return generate(seed, probe(fixtureOfSeed(seed)), o_.limits); }

    Outcome play(const Sequence& s) { return playScript(o_.session, scriptText(s)); }

    // A failing sequence shrunk, written to the output folder and printed.
    void report(const Sequence& s, const Outcome& failure, bool shrinkIt) {
        // Starts as the failure itself with 0 runs; if shrinking is skipped, that 0 selects the
        // "not shrunk" message below.
        Shrunk shrunk{s, failure, 0};
        if (shrinkIt && o_.shrinkRuns > 0) {
            ShrinkSettings settings;
            settings.maxRuns = o_.shrinkRuns;
            settings.jobs = o_.jobs;
            shrunk = shrink(
                s, failure, [this](const Sequence& c) { return play(c); }, settings);
        }
        const std::string file =
            o_.out + "/failure-" + std::to_string(s.seed) + "-" + failure.invariant + ".txt";
        std::vector<std::string> comments = {
            "# Gesture fuzzer, seed " + std::to_string(s.seed) + " (fixture " + s.fixture +
                "): " + std::to_string(s.steps.size()) + " steps shrunk to " +
                std::to_string(shrunk.sequence.steps.size()) + " in " + std::to_string(shrunk.runs) +
                " runs.",
            "# Breaks \"" + shrunk.outcome.invariant + "\": " + shrunk.outcome.message,
            "# Replay: mayasim -c 'loadPlugin \"" + o_.session.checker + "\"' --input " + file};
        const std::string text = scriptText(shrunk.sequence, comments);
        // The temporary stream closes at the end of this statement, so the file is written before
        // its path is printed.
        std::ofstream(file) << text;
        std::lock_guard<std::mutex> lock(printMutex_);
        std::printf("FAIL seed %llu (fixture %s, %zu steps): %s %s\n",
                    static_cast<unsigned long long>(s.seed), s.fixture.c_str(), s.steps.size(),
                    failure.invariant.c_str(), failure.message.c_str());
        if (shrunk.runs == 0) {
            std::printf("  not shrunk: %s\n", file.c_str());
        } else {
            std::printf("  shrunk to %zu steps in %d runs: %s\n", shrunk.sequence.steps.size(), shrunk.runs,
                        file.c_str());
            std::printf("---- 8< ----\n%s---- >8 ----\n", text.c_str());
        }
        std::fflush(stdout);
    }

    // Runs the seeds (all of them, or until the time is up), `jobs` sessions at once.
    int run(const std::vector<uint64_t>& seeds, bool timed) {
        const std::map<uint64_t, std::string> known = readKnown(o_.known);
        const auto start = std::chrono::steady_clock::now();
        std::atomic<size_t> next{0};
        std::atomic<long> sequences{0}, steps{0};
        struct Failed {
            Sequence sequence;
            Outcome outcome;
        };
        std::vector<Failed> failed;
        std::mutex failedMutex;
        // Asked only before a sequence starts: one already playing is finished, so a timed run can
        // last somewhat longer than asked.
        auto timeUp = [&] {
            return timed && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
                                o_.seconds;
        };
        auto worker = [&] {
            for (;;) {
                const size_t i = next++;
                // A timed run ignores the list and counts up from the first seed: from 500, index
                // 3 plays seed 503. Otherwise a worker stops once the index passes the end of the
                // list.
                if (timed ? timeUp() : i >= seeds.size()) return;
                const uint64_t seed = timed ? o_.firstSeed + i : seeds[i];
                const Sequence s = sequenceOf(seed);
                const Outcome outcome = play(s);
                ++sequences;
                steps += outcome.steps;
                auto k = known.find(seed);
                if (outcome.invariant.empty()) {
                    if (k != known.end()) {
                        std::lock_guard<std::mutex> lock(printMutex_);
                        std::printf("seed %llu now passes: take it out of the known failures (%s)\n",
                                    static_cast<unsigned long long>(seed), o_.known.c_str());
                    }
                    continue;
                }
                // Only the recorded invariant is excused. A known seed that breaks a different one
                // counts as a new failure.
                if (k != known.end() && k->second == outcome.invariant) {
                    std::lock_guard<std::mutex> lock(printMutex_);
                    std::printf("seed %llu fails as known: %s %s\n", static_cast<unsigned long long>(seed),
                                outcome.invariant.c_str(), outcome.message.c_str());
                    continue;
                }
                // Both locks are held to the end of this pass, failedMutex taken first. Nothing
                // takes failedMutex while holding printMutex_, so the two cannot deadlock.
                std::lock_guard<std::mutex> lock(failedMutex);
                failed.push_back({s, outcome});
                std::lock_guard<std::mutex> print(printMutex_);
                std::printf("seed %llu fails: %s %s\n", static_cast<unsigned long long>(seed),
                            outcome.invariant.c_str(), outcome.message.c_str());
                std::fflush(stdout);
            }
        };
        std::vector<std::thread> threads;
        for (int j = 0; j < o_.jobs; ++j) threads.emplace_back(worker);
        // After the joins no worker is left, so the failures are read below without their lock.
        for (std::thread& t : threads) t.join();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("gesture fuzzer: %ld sequences, %ld steps in %.0f s (%d at once): %zu failed\n",
                    sequences.load(), steps.load(), seconds, o_.jobs, failed.size());
        std::fflush(stdout);
        // Then each failure shrunk, the sessions of its candidates played `jobs` at once; a timed run
        // shrinks the first few of each invariant and lists the rest.
        std::map<std::string, int> shrunkPerInvariant;
        // Workers finish in any order; sorting by seed makes the report order, and the choice of
        // which failures get shrunk, independent of thread timing.
        std::sort(failed.begin(), failed.end(),
                  [](const Failed& a, const Failed& b) { return a.sequence.seed < b.sequence.seed; });
        // The count goes up only in a timed run. With the default of 2, an invariant's first and
        // second failures are shrunk and its third is only written out and listed.
        for (const Failed& f : failed)
            report(f.sequence, f.outcome,
                   !timed || ++shrunkPerInvariant[f.outcome.invariant] <= o_.shrinkPerInvariant);
        return failed.empty() ? 0 : 1;
    }

    // Plays no sequence, but still needs the fixture's probe session to generate one.
    int printSeed(uint64_t seed) {
        const Sequence s = sequenceOf(seed);
        std::printf("%s", scriptText(s, {"# Gesture fuzzer, seed " + std::to_string(seed) + " (fixture " +
                                         s.fixture + ")"})
                              .c_str());
        return 0;
    }

    int playFile(const std::string& file, bool shrinkIt) {
        Sequence s;
        if (!readScript(readFile(file), s)) {
            std::fprintf(stderr, "gesture_fuzz: %s is not a fuzzer script\n", file.c_str());
            return 2;
        }
        const Outcome outcome = play(s);
        if (outcome.invariant.empty()) {
            std::printf("passes: %d steps checked in %.1f s\n", outcome.steps, outcome.seconds);
            return 0;
        }
        if (!shrinkIt) {
            std::printf("FAIL: %s %s\n", outcome.invariant.c_str(), outcome.message.c_str());
            return 1;
        }
        report(s, outcome, true);
        return 1;
    }

  private:
    // A copy, because the constructor fills in the session folder.
    Options o_;
    std::mutex probeMutex_, printMutex_;
    std::map<std::string, Probe> probes_;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Without --seed, a timed run takes its first seed from the clock, kept below a billion, so
    // that runs cover different seeds. It is printed before the run, which lets the same seeds be
    // played again.
    if (o.seconds > 0 && !o.haveFirstSeed)
        o.firstSeed =
            static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count() / 1000000) %
            1000000000;
    Fuzzer fuzzer(o);
    // The first job given in this order wins: with both --print and --seeds, only the print
    // happens.
    if (!o.print.empty()) return fuzzer.printSeed(std::strtoull(o.print.c_str(), nullptr, 10));
    if (!o.play.empty()) return fuzzer.playFile(o.play, false);
    if (!o.shrinkFile.empty()) return fuzzer.playFile(o.shrinkFile, true);
    if (o.haveSeeds) return fuzzer.run(o.seeds, false);
    if (o.seconds > 0) {
        std::printf("gesture fuzzer: seeds from %llu for %.0f s\n",
                    static_cast<unsigned long long>(o.firstSeed), o.seconds);
        // Piped output is usually buffered, so without this the first seed might not show until
        // much later in the run.
        std::fflush(stdout);
        return fuzzer.run({}, true);
    }
    std::fputs(kUsage, stderr);
    return 2;
}
