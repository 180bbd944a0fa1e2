// The C++ standard library over brimrt: streams on the library's stdio,
// string and file streams, shared pointers, threads that lock, wait and
// join, thread_local, atomics, clocks and random numbers.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "check.h"

static int thread_local per_thread = 7;
static std::atomic<int> destroyed_in_threads{0};
static std::atomic<int> destroyed_values{0};

// Reports its own end to the two global totals. They are atomic because several threads may be
// ending at once.
struct CountsDestruction {
    int value = 0;
    ~CountsDestruction() {
        destroyed_in_threads++;
        destroyed_values += value;   // the thread's own object, still intact
    }
};
static thread_local CountsDestruction per_thread_object;

static void test_streams() {
    std::cout << "cout " << 42 << ' ' << -7L << ' ' << 2.5 << ' ' << std::string("text") << std::endl;
    std::cerr << "cerr " << 3u << std::endl;
    std::ostringstream out;
    // std::hex stays set on the stream, so it comes after the decimal numbers; 255 then prints as
    // ff.
    out << 12 << ',' << 3.25 << ',' << std::hex << 255 << ',' << std::string("end");
    CHECK(out.str() == "12,3.25,ff,end");
    std::istringstream in("17 -4 2.5 word 0x1f");
    int a = 0, b = 0;
    double d = 0;
    std::string w;
    in >> a >> b >> d >> w;
    CHECK(a == 17 && b == -4 && d == 2.5 && w == "word");
    int h = 0;
    in >> std::hex >> h;
    // The number runs to the end of the text, which sets eof but not fail, so fail() is the state
    // to test here.
    CHECK(h == 31 && !in.fail());
    int bad = 5;
    std::istringstream("xyz") >> bad;
    // Since C++11 a failed extraction stores zero, so the 5 does not survive.
    CHECK(bad == 0);
}

static void test_fstream() {
    const char *name = "cxxlib_roundtrip.txt";
    {
        // The inner block ends the stream's life, which flushes and closes the file before it is
        // opened for reading.
        std::ofstream f(name);
        CHECK(f.is_open());
        for (int i = 0; i < 1000; i++) f << i << ' ' << "line" << i << '\n';
    }
    std::ifstream f(name);
    CHECK(f.is_open());
    int i = 0, n;
    std::string word;
    // The read itself is the loop condition, so the failed attempt at the end of the file is not
    // counted as a record.
    while (f >> n >> word) {
        CHECK(n == i && word == "line" + std::to_string(i));
        i++;
    }
    // Testing eof as well rules out a loop that stopped early on a malformed record.
    CHECK(i == 1000 && f.eof());
    // Windows normally refuses to remove a file that is still open, so the stream is closed first.
    f.close();
    CHECK(std::remove(name) == 0);
    std::ifstream missing("cxxlib_no_such_file.txt");
    CHECK(!missing.is_open());
}

// Producers hand numbers to a consumer through a queue under a mutex and a
// condition variable; every number arrives once.
static void test_threads() {
    std::mutex m;
    std::condition_variable ready;
    std::vector<int> queue;
    const int producers = 4, each = 2000;
    bool done_producing = false;
    long long sum = 0;
    int received = 0;
    std::thread consumer([&] {
        // A unique_lock is needed because wait gives up the mutex while sleeping and takes it back
        // before returning.
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            // The predicate is tested before sleeping and after every wakeup, so a notification
            // sent too early or a spurious wakeup does no harm.
            ready.wait(lock, [&] { return !queue.empty() || done_producing; });
            while (!queue.empty()) {
                sum += queue.back();
                queue.pop_back();
                received++;
            }
            // The queue has just been emptied and the mutex is still held. As the flag is set only
            // after all producers have ended, no number can follow.
            if (done_producing) return;
        }
    });
    std::vector<std::thread> workers;
    for (int p = 0; p < producers; p++)
        workers.emplace_back([&, p] {
            per_thread = p;   // each thread has its own copy
            per_thread_object.value = p + 1;
            for (int i = 1; i <= each; i++) {
                std::lock_guard<std::mutex> lock(m);
                queue.push_back(i);
                ready.notify_one();
            }
            CHECK(per_thread == p && per_thread_object.value == p + 1);
        });
    // Producers must be joined before the flag is set, or the consumer could leave with numbers
    // still to come. Joining also waits for their thread_local destructors, which the counts below
    // rely on.
    for (auto &t : workers) t.join();
    {
        // Setting the flag under the mutex keeps it from changing between the consumer's test and
        // its sleep, where the notification would be missed and the join below would hang.
        std::lock_guard<std::mutex> lock(m);
        done_producing = true;
    }
    ready.notify_all();
    consumer.join();
    CHECK(received == producers * each);
    // The sum of 1 to 2000 is 2001000, and four producers make 8004000. Together with the count,
    // this shows up lost and doubled numbers.
    CHECK(sum == (long long)producers * each * (each + 1) / 2);
    CHECK(per_thread == 7);   // the main thread's copy is untouched
    // The thread_local objects of the producers (and of nobody else, as
    // the consumer never touched its own) were destroyed as they ended.
    CHECK(destroyed_in_threads == producers);
    CHECK(destroyed_values == 1 + 2 + 3 + 4);

    std::thread::id main_id = std::this_thread::get_id();
    std::thread::id other_id;
    std::thread t([&] { other_id = std::this_thread::get_id(); });
    t.join();
    // A default-constructed id stands for no thread, so the thread must have seen a real id that
    // is also not the main one.
    CHECK(other_id != main_id && other_id != std::thread::id());
    CHECK(std::thread::hardware_concurrency() >= 1);
}

static void test_shared_ptr_and_atomics() {
    auto shared = std::make_shared<std::vector<int>>(100, 1);
    std::weak_ptr<std::vector<int>> weak = shared;
    std::atomic<long> total{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back([copy = shared, &total] {
            for (int i = 0; i < 1000; i++) {
                // Each pass takes and drops a reference while three other threads do the same,
                // which puts the shared count under contention.
                std::shared_ptr<std::vector<int>> local = copy;
                total += (*local)[i % 100];
            }
        });
    for (auto &t : threads) t.join();
    CHECK(total == 4000);
    // The lambdas' copies went away with their threads, so a count other than 1 would mean a lost
    // or doubled update.
    CHECK(shared.use_count() == 1);
    shared.reset();
    CHECK(weak.expired());

    std::atomic<int> counter{0};
    std::recursive_mutex rm;
    // A plain int on purpose of the test: only the mutex protects it, so a failure to exclude
    // other threads can show as a total below 20000.
    int guarded = 0;
    std::vector<std::thread> adders;
    for (int t = 0; t < 4; t++)
        adders.emplace_back([&] {
            for (int i = 0; i < 5000; i++) {
                counter.fetch_add(1);
                std::lock_guard<std::recursive_mutex> a(rm);
                std::lock_guard<std::recursive_mutex> b(rm);   // taken twice
                guarded++;
            }
        });
    for (auto &t : adders) t.join();
    CHECK(counter == 20000 && guarded == 20000);
    std::once_flag once;
    int calls = 0;
    for (int i = 0; i < 3; i++) std::call_once(once, [&] { calls++; });
    CHECK(calls == 1);
}

static void test_time_and_random() {
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    auto waited = std::chrono::steady_clock::now() - start;
    // One millisecond of slack is allowed below the 30 asked for.
    CHECK(waited >= std::chrono::milliseconds(29));
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    CHECK(now > 1600000000L);   // after 2020

    std::mutex m;
    std::condition_variable never;
    std::unique_lock<std::mutex> lock(m);
    auto before = std::chrono::steady_clock::now();
    CHECK(never.wait_for(lock, std::chrono::milliseconds(40)) == std::cv_status::timeout);
    CHECK(std::chrono::steady_clock::now() - before >= std::chrono::milliseconds(39));

    std::timed_mutex tm;
    tm.lock();
    bool got = true;
    // The attempt is made from another thread because the owner may not try to lock a timed_mutex
    // again. Starting from true, the flag can become false only through a failed attempt.
    std::thread t([&] { got = tm.try_lock_for(std::chrono::milliseconds(20)); });
    t.join();
    CHECK(!got);
    tm.unlock();

    // Equal seeds give equal sequences, so both engines must produce the same throw each time.
    std::mt19937 a(12345), b(12345);
    std::uniform_int_distribution<int> dice(1, 6);
    int counts[7] = {0};
    for (int i = 0; i < 6000; i++) {
        int x = dice(a);
        CHECK(x == dice(b));
        counts[x]++;
    }
    // About 1000 of the 6000 throws are expected for each face. The seed is fixed, so the counts
    // do not vary from run to run.
    for (int f = 1; f <= 6; f++) CHECK(counts[f] > 800 && counts[f] < 1200);
    std::mt19937 standard;   // default seed: the 10000th value is fixed
    std::mt19937::result_type v = 0;
    for (int i = 0; i < 10000; i++) v = standard();
    CHECK(v == 4123659995u);
    std::random_device device;
    (void)device();
}

// Code of the C++ headers reaches the read-write locks and the futures'
// thread functions only from inline functions: they must still link.
static void test_shared_mutex_and_futures() {
    std::shared_mutex sm;
    std::vector<int> data(32, 0);
    std::atomic<int> torn{0};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int round = 1; round <= 300; round++) {
            std::unique_lock<std::shared_mutex> lock(sm);
            // The writer gives all elements the same value under the exclusive lock, so a reader
            // that finds one unlike data[0] has seen a half-finished round.
            for (int &x : data) x = round;
        }
    });
    for (int r = 0; r < 3; r++)
        threads.emplace_back([&] {
            for (int n = 0; n < 300; n++) {
                std::shared_lock<std::shared_mutex> lock(sm);
                for (int x : data) torn += x != data[0];
            }
        });
    for (auto &t : threads) t.join();
    CHECK(torn == 0 && data[31] == 300);

    // The launch policy demands a thread of its own; the default could defer the work until get is
    // called.
    auto answer = std::async(std::launch::async, [] { return 6 * 7; });
    std::promise<std::string> promise;
    std::future<std::string> text = promise.get_future();
    std::thread setter([&] { promise.set_value("from a thread"); });
    // get blocks until the setter has stored the value, so it may run before the join.
    CHECK(text.get() == "from a thread");
    setter.join();
    CHECK(answer.get() == 42);
    std::promise<int> broken;
    std::future<int> never = broken.get_future();
    // The exception is stored in the shared state, not thrown in this thread; get rethrows it in
    // the caller.
    std::thread thrower([&] { broken.set_exception(std::make_exception_ptr(std::runtime_error("bad"))); });
    thrower.join();
    bool caught = false;
    try {
        never.get();
    } catch (const std::runtime_error &e) {
        caught = std::string(e.what()) == "bad";
    }
    CHECK(caught);
}

// std::cin reads the library's stdin.
static void test_cin() {
    const char *name = "cxxlib_input.txt";
    FILE *f = std::fopen(name, "w");
    CHECK(f != nullptr);
    std::fputs("first line\n 123 4.5 word\n", f);
    std::fclose(f);
    // std::cin is synchronised with stdio by default, so giving stdin another file is enough to
    // change what it reads.
    CHECK(std::freopen(name, "r", stdin) != nullptr);
    std::string line, word;
    int n = 0;
    double d = 0;
    // getline also consumes the line feed, and the extractions after it skip the leading space of
    // the second line.
    std::getline(std::cin, line);
    std::cin >> n >> d >> word;
    CHECK(line == "first line" && n == 123 && d == 4.5 && word == "word");
    // Only a line feed is left. Skipping it reaches the end of the file with no word found, which
    // sets both fail and eof.
    CHECK(!(std::cin >> word) && std::cin.eof());
    std::remove(name);
}

int main() {
    test_streams();
    test_fstream();
    test_threads();
    test_shared_ptr_and_atomics();
    test_time_and_random();
    test_shared_mutex_and_futures();
    // Runs last because it leaves stdin on another file and std::cin in a failed state.
    test_cin();
    std::cout << "cxxlib: " << (check_failures ? "FAILED" : "ok") << std::endl;
    return check_failures ? 1 : 0;
}
