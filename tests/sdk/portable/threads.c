/* POSIX threads as a C program uses them: create and join with results,
 * detach, pthread_exit, mutex kinds and their errors, condition variables
 * with a timeout, read-write locks, one-time initialisation, and
 * thread-specific data whose destructors run as a thread ends. */
#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <string.h>
#include <time.h>
#include "check.h"

/* Runs one test function after another from main, most of them starting threads and then checking
   what those left in shared globals. Workers report through the pointer pthread_join collects,
   through counts kept under a lock, or through slots read after the join. The counters start at
   zero and are not reset between tests, so each test function is meant to run once per process. */
static pthread_mutex_t counter_lock = PTHREAD_MUTEX_INITIALIZER;
static long counter;

static void *add_many(void *arg) {
    /* Four threads of 20000 rounds must give 80000; an increment lost to a broken mutex would
       lower the total. The yield happens outside the lock, to mix the threads more. */
    for (int i = 0; i < 20000; i++) {
        pthread_mutex_lock(&counter_lock);
        counter++;
        pthread_mutex_unlock(&counter_lock);
        if (i % 1000 == 0) sched_yield();
    }
    return arg;
}

static void *exit_early(void *arg) {
    /* Adds 1 so that the joiner can tell this result from the plain argument. */
    pthread_exit((char *)arg + 1);
    return NULL;   /* not reached */
}

static void test_create_join(void) {
    pthread_t t[4];
    int tags[4];
    for (int i = 0; i < 4; i++) CHECK(pthread_create(&t[i], NULL, add_many, &tags[i]) == 0);
    for (int i = 0; i < 4; i++) {
        void *result = NULL;
        CHECK(pthread_join(t[i], &result) == 0);
        /* Each thread was given its own address, so a result delivered to the wrong join would
           show here. */
        CHECK(result == &tags[i]);
    }
    CHECK(counter == 80000);
    /* POSIX leaves a second join undefined; this test requires the stale handle to be recognised. */
    CHECK(pthread_join(t[0], NULL) == ESRCH);   /* already joined */
    CHECK(pthread_join(pthread_self(), NULL) == EDEADLK);
    CHECK(pthread_equal(pthread_self(), pthread_self()) && !pthread_equal(t[0], pthread_self()));

    static char text[] = "ab";
    pthread_t e;
    void *result = NULL;
    CHECK(pthread_create(&e, NULL, exit_early, text) == 0);
    CHECK(pthread_join(e, &result) == 0 && result == text + 1);
}

/* Detached threads end on their own; the count shows each one ran. */
static pthread_mutex_t done_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t done_cond = PTHREAD_COND_INITIALIZER;
/* Guarded by done_lock; done_cond is signalled after each change. */
static int detached_done;

static void *report_done(void *arg) {
    (void)arg;
    pthread_mutex_lock(&done_lock);
    detached_done++;
    pthread_cond_signal(&done_cond);
    pthread_mutex_unlock(&done_lock);
    return NULL;
}

static void test_detach_and_cond(void) {
    pthread_attr_t attr;
    CHECK(pthread_attr_init(&attr) == 0);
    CHECK(pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0);
    CHECK(pthread_attr_setdetachstate(&attr, 99) == EINVAL);
    pthread_t d[3];
    CHECK(pthread_create(&d[0], &attr, report_done, NULL) == 0);
    CHECK(pthread_create(&d[1], NULL, report_done, NULL) == 0);
    CHECK(pthread_detach(d[1]) == 0);
    CHECK(pthread_create(&d[2], NULL, report_done, NULL) == 0);
    /* This join proves that the third thread has counted, but the two detached ones may still be
       running, hence the wait loop below. */
    CHECK(pthread_join(d[2], NULL) == 0);
    pthread_attr_destroy(&attr);
    /* A detached thread may or may not have ended by now, so either error is accepted. */
    CHECK(pthread_join(d[0], NULL) == ESRCH || pthread_join(d[0], NULL) == EINVAL);

    /* Held from the test of the count until the wait releases it, so a signal cannot slip in
       between the two. */
    pthread_mutex_lock(&done_lock);
    while (detached_done < 3) pthread_cond_wait(&done_cond, &done_lock);
    CHECK(detached_done == 3);
    /* Nobody signals again: the wait ends at the deadline. */
    struct timespec deadline;
    CHECK(clock_gettime(CLOCK_REALTIME, &deadline) == 0);
    deadline.tv_nsec += 50000000;
    /* Nanoseconds must stay below one second: 970000000 plus 50000000 becomes 20000000 in the next
       second. */
    if (deadline.tv_nsec >= 1000000000) deadline.tv_sec++, deadline.tv_nsec -= 1000000000;
    struct timespec before, after;
    clock_gettime(CLOCK_MONOTONIC, &before);
    /* The mutex is held again when the wait returns, even after a timeout, which the second wait
       and the unlock rely on. */
    CHECK(pthread_cond_timedwait(&done_cond, &done_lock, &deadline) == ETIMEDOUT);
    clock_gettime(CLOCK_MONOTONIC, &after);
    long long waited_ms = (after.tv_sec - before.tv_sec) * 1000LL + (after.tv_nsec - before.tv_nsec) / 1000000;
    /* The wait is set for 50 ms; 5 ms are allowed for differences between the two clocks. */
    CHECK(waited_ms >= 45);
    /* One more than the largest valid nanosecond value. */
    deadline.tv_nsec = 1000000000;
    CHECK(pthread_cond_timedwait(&done_cond, &done_lock, &deadline) == EINVAL);
    pthread_mutex_unlock(&done_lock);
    /* Waiting without the mutex held is refused. */
    CHECK(pthread_cond_wait(&done_cond, &done_lock) == EPERM);
}

/* Packs both results into one number for the joiner. With the mutex held by another thread, the
   trylock gives EBUSY and the unlock EPERM, so 16 and 1 arrive as 1601. */
static void *try_from_other_thread(void *arg) {
    pthread_mutex_t *m = arg;
    int r = pthread_mutex_trylock(m);
    int unlock = pthread_mutex_unlock(m);   /* not the owner */
    return (void *)(long)(r * 100 + unlock);
}

static void test_mutex_kinds(void) {
    pthread_mutexattr_t a;
    pthread_mutex_t check, rec, normal;
    CHECK(pthread_mutexattr_init(&a) == 0);
    CHECK(pthread_mutexattr_settype(&a, 77) == EINVAL);
    CHECK(pthread_mutexattr_settype(&a, PTHREAD_MUTEX_ERRORCHECK) == 0);
    CHECK(pthread_mutex_init(&check, &a) == 0);
    CHECK(pthread_mutex_unlock(&check) == EPERM);
    CHECK(pthread_mutex_lock(&check) == 0);
    /* An error-checking mutex reports a relock by its owner, where a normal one would block for
       good. */
    CHECK(pthread_mutex_lock(&check) == EDEADLK);
    CHECK(pthread_mutex_trylock(&check) == EBUSY);
    CHECK(pthread_mutex_destroy(&check) == EBUSY);
    CHECK(pthread_mutex_unlock(&check) == 0);
    CHECK(pthread_mutex_destroy(&check) == 0);

    CHECK(pthread_mutexattr_settype(&a, PTHREAD_MUTEX_RECURSIVE) == 0);
    CHECK(pthread_mutex_init(&rec, &a) == 0);
    CHECK(pthread_mutex_lock(&rec) == 0 && pthread_mutex_lock(&rec) == 0);
    /* The third hold by the same thread, matched by the three unlocks below; a fourth unlock must
       fail. */
    CHECK(pthread_mutex_trylock(&rec) == 0);
    pthread_t t;
    void *r;
    CHECK(pthread_create(&t, NULL, try_from_other_thread, &rec) == 0);
    CHECK(pthread_join(t, &r) == 0 && (long)r == EBUSY * 100 + EPERM);
    for (int i = 0; i < 3; i++) CHECK(pthread_mutex_unlock(&rec) == 0);
    CHECK(pthread_mutex_unlock(&rec) == EPERM);
    CHECK(pthread_mutex_destroy(&rec) == 0);
    pthread_mutexattr_destroy(&a);

    CHECK(pthread_mutex_init(&normal, NULL) == 0);
    CHECK(pthread_mutex_lock(&normal) == 0);
    struct timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    /* The deadline has been reached by the time of the call, so locking a mutex this thread
       already holds returns instead of hanging. */
    CHECK(pthread_mutex_timedlock(&normal, &deadline) == EBUSY ||
          pthread_mutex_timedlock(&normal, &deadline) == ETIMEDOUT);
    CHECK(pthread_mutex_unlock(&normal) == 0);
    /* A free mutex is taken even though the deadline has passed. */
    CHECK(pthread_mutex_timedlock(&normal, &deadline) == 0);
    CHECK(pthread_mutex_unlock(&normal) == 0);
    CHECK(pthread_mutex_destroy(&normal) == 0);
}

/* Protects table. The writer gives all entries the same round number under the write lock, so a
   reader that finds two different values has seen a partial update. */
static pthread_rwlock_t table_lock = PTHREAD_RWLOCK_INITIALIZER;
static int table[64];

static void *rewrite_table(void *arg) {
    for (int round = 1; round <= 200; round++) {
        pthread_rwlock_wrlock(&table_lock);
        for (int i = 0; i < 64; i++) table[i] = round;
        pthread_rwlock_unlock(&table_lock);
    }
    return arg;
}

/* Readers never see a half-rewritten table. */
static void *read_table(void *arg) {
    long torn = 0;
    for (int n = 0; n < 400; n++) {
        pthread_rwlock_rdlock(&table_lock);
        for (int i = 1; i < 64; i++) torn += table[i] != table[0];
        pthread_rwlock_unlock(&table_lock);
    }
    (void)arg;
    /* The count travels as the pointer itself, so the joiner's NULL means no mismatch. */
    return (void *)torn;
}

static void test_rwlock(void) {
    pthread_t w, r[3];
    CHECK(pthread_create(&w, NULL, rewrite_table, NULL) == 0);
    for (int i = 0; i < 3; i++) CHECK(pthread_create(&r[i], NULL, read_table, NULL) == 0);
    CHECK(pthread_join(w, NULL) == 0);
    for (int i = 0; i < 3; i++) {
        void *torn;
        CHECK(pthread_join(r[i], &torn) == 0 && torn == NULL);
    }
    CHECK(table[0] == 200 && table[63] == 200);
    /* Two read holds by one thread; each needs its own unlock before a writer can get in. */
    CHECK(pthread_rwlock_rdlock(&table_lock) == 0 && pthread_rwlock_tryrdlock(&table_lock) == 0);
    CHECK(pthread_rwlock_trywrlock(&table_lock) == EBUSY);
    struct timespec soon;
    clock_gettime(CLOCK_REALTIME, &soon);
    /* Aims 20 ms ahead but stays within the current second: 985000000 becomes 999999999 rather
       than an invalid 1005000000. */
    soon.tv_nsec = soon.tv_nsec >= 980000000 ? 999999999 : soon.tv_nsec + 20000000;
    CHECK(pthread_rwlock_timedwrlock(&table_lock, &soon) == ETIMEDOUT);
    /* The deadline is over, but readers can share, so this becomes the third hold and three
       unlocks follow. */
    CHECK(pthread_rwlock_timedrdlock(&table_lock, &soon) == 0);
    CHECK(pthread_rwlock_unlock(&table_lock) == 0);
    CHECK(pthread_rwlock_unlock(&table_lock) == 0 && pthread_rwlock_unlock(&table_lock) == 0);
    CHECK(pthread_rwlock_wrlock(&table_lock) == 0);
    CHECK(pthread_rwlock_wrlock(&table_lock) == EDEADLK);
    CHECK(pthread_rwlock_unlock(&table_lock) == 0);
}

static pthread_once_t once = PTHREAD_ONCE_INIT;
static int once_calls;
static void count_once(void) { once_calls++; }

static pthread_key_t key;
static int destroyed[8];
/* Only the thread that owns the last slot reaches this counter, so it needs no lock. */
static int reset_rounds;

/* Runs in the ending thread on that thread's own slot. For the last slot reset_rounds is tested as
   0, 1 and 2, and the value is stored again for the first two, giving three runs. That stays
   within the four destructor rounds POSIX requires as a minimum. */
static void destroy_value(void *v) {
    int *slot = v;
    (*slot)++;
    /* Storing a value again from a destructor earns another round. */
    if (slot == &destroyed[7] && reset_rounds++ < 2) pthread_setspecific(key, slot);
}

static void *use_key(void *arg) {
    pthread_once(&once, count_once);
    CHECK(pthread_getspecific(key) == NULL);
    CHECK(pthread_setspecific(key, arg) == 0);
    CHECK(pthread_getspecific(key) == arg);
    if (arg == &destroyed[6]) pthread_exit(NULL);   /* destructors run here too */
    return NULL;
}

static void test_once_and_keys(void) {
    CHECK(pthread_key_create(&key, destroy_value) == 0);
    pthread_t t[8];
    for (int i = 0; i < 8; i++) CHECK(pthread_create(&t[i], NULL, use_key, &destroyed[i]) == 0);
    /* Destructors finish before a join returns, so the slots can be read without a lock
       afterwards. */
    for (int i = 0; i < 8; i++) CHECK(pthread_join(t[i], NULL) == 0);
    CHECK(once_calls == 1);
    for (int i = 0; i < 7; i++) CHECK(destroyed[i] == 1);
    CHECK(destroyed[7] == 3);   /* ran again for each value stored anew */
    /* The main thread's value stays its own and has no destructor run. */
    int mine = 0;
    CHECK(pthread_setspecific(key, &mine) == 0 && pthread_getspecific(key) == &mine);
    CHECK(pthread_key_delete(key) == 0);
    CHECK(pthread_key_delete(key) == EINVAL);
    CHECK(pthread_setspecific(key, &mine) == EINVAL);
    CHECK(mine == 0);
}

/* A key made later may hold values inside storage an older key's
 * destructor frees: the newer key's destructor runs first. */
static pthread_key_t storage_key, user_key;
/* Records which destructor ran when: 2 for use_storage finding its data intact, 1 for
   free_storage. The expected sequence is 2, 1. */
static int order[2], order_count;

/* Overwrites the value, so a destructor that runs later reads -1 instead of 5 and records -2. */
static void free_storage(void *v) {
    *(int *)v = -1;   /* "freed" */
    order[order_count++] = 1;
}

static void use_storage(void *v) {
    order[order_count++] = *(int *)v == 5 ? 2 : -2;   /* -2: used after free */
}

static void *fill_both(void *arg) {
    /* Both keys hold the same address, which makes the order of their destructors visible. */
    pthread_setspecific(storage_key, arg);
    pthread_setspecific(user_key, arg);
    return NULL;
}

static void test_key_order(void) {
    CHECK(pthread_key_create(&storage_key, free_storage) == 0);
    CHECK(pthread_key_create(&user_key, use_storage) == 0);
    int storage = 5;
    pthread_t t;
    CHECK(pthread_create(&t, NULL, fill_both, &storage) == 0);
    CHECK(pthread_join(t, NULL) == 0);
    CHECK(order_count == 2 && order[0] == 2 && order[1] == 1);
    CHECK(pthread_key_delete(user_key) == 0 && pthread_key_delete(storage_key) == 0);
}

static void test_clocks(void) {
    struct timespec a, b, bad = {0, -1}, res;
    CHECK(clock_gettime(CLOCK_MONOTONIC, &a) == 0);
    struct timespec nap = {0, 20000000};
    CHECK(nanosleep(&nap, NULL) == 0);
    CHECK(clock_gettime(CLOCK_MONOTONIC, &b) == 0);
    /* The nap is 20 ms; 1 ms is allowed for clock granularity. */
    CHECK((b.tv_sec - a.tv_sec) * 1000000000LL + (b.tv_nsec - a.tv_nsec) >= 19000000LL);
    errno = 0;
    CHECK(nanosleep(&bad, NULL) == -1 && errno == EINVAL);
    errno = 0;
    CHECK(clock_gettime(99, &a) == -1 && errno == EINVAL);
    CHECK(clock_gettime(CLOCK_REALTIME, &a) == 0 && a.tv_sec > 1600000000L);
    /* The two clocks are read at different moments, so a second may tick over between them. */
    CHECK(a.tv_sec - time(NULL) <= 1 && time(NULL) - a.tv_sec <= 1);
    CHECK(clock_getres(CLOCK_MONOTONIC, &res) == 0 && res.tv_sec == 0 && res.tv_nsec > 0);
    CHECK(timespec_get(&b, TIME_UTC) == TIME_UTC);
}

int main(void) {
    test_create_join();
    test_detach_and_cond();
    test_mutex_kinds();
    test_rwlock();
    test_once_and_keys();
    test_key_order();
    test_clocks();
    CHECK(pthread_num_processors_np() >= 1);
    return CHECK_DONE("threads");
}
