// Start-up and shutdown routines that other subsystems own, called from
// the routine tables of the library entry.
#pragma once

namespace brt::startup {

// Runs the init table for every entry of priority <= limit.
void run_init(unsigned limit);
// Runs (or, above hi, only marks done) the fini entries of priority >= lo.
void run_fini(unsigned lo, unsigned hi);

// Owned by later subsystems; each is an empty routine until it is built.
void clock_start();          // time: record the start for clock()
void init_streams();         // stdio: link records of the standard streams
void close_streams();        // stdio: stream shutdown
void install_signal_hooks(); // process: __sig_init_rtn and __sig_fini_rtn
void init_multibyte();       // nls: tables of the OEM code page
void test_division_flaw();   // fpu
void init_coprocessor();     // fpu
void init_environment();     // env: environ, then the inherited handles
void parse_inherited_handles(); // io: C_FILE_INFO from the environment

// Called by the library entry itself, outside the tables; these too
// belong to the subsystems above the core.
void choose_string_kernels(); // string: the kernels for this processor
void init_std_handles();      // io: the standard Win32 handles as 0 to 2
void heap_start();            // heap: before the first allocation
void heap_thread_ending();    // heap: a thread detaches

}  // namespace brt::startup
