/* Streams: fputc and fgetc over a 1 MiB file, fwrite and fread of 16-byte
 * and 4 KiB blocks, fgets over 80-byte text lines and fputs of such lines.
 * One iteration is one call; the file is rewound each time 1 MiB has gone
 * through, so it never grows past that. */
#include <stdio.h>
#include <stdlib.h>
#include "bench.h"

#ifdef _WIN32
/* Builds a 1 MiB binary file and a slightly smaller text file, then hands each case to bench_run
   with its open stream, or a struct blocks holding stream and size, as the context. The read cases
   need those two files written and closed first, and go back to the start at end of file. The
   write cases share one output file, which each opening truncates. */
__declspec(dllimport) int __stdcall DeleteFileA(const char *);
#define delete_file DeleteFileA
#else
#define delete_file remove
#endif

#define MIB (1L << 20)
#define LINE 80

static const char *data_name = "bench_stdio_data.tmp";
static const char *text_name = "bench_stdio_text.tmp";
static const char *out_name = "bench_stdio_out.tmp";
static char block[4096];
static char line[LINE + 1];

static void put_chars(void *ctx, long n) {
    FILE *fp = (FILE *)ctx;
    long done = 0;
    while (done < n) {
        /* For n = 2,500,000 the passes are 1,048,576, 1,048,576 and 402,848 characters, with a
           seek after the first two only. */
        long k = n - done < MIB ? n - done : MIB;
        for (long i = 0; i < k; ++i) fputc((int)(i & 0x7F), fp);
        done += k;
        if (k == MIB) fseek(fp, 0, SEEK_SET);
    }
}

static void get_chars(void *ctx, long n) {
    FILE *fp = (FILE *)ctx;
    unsigned long sum = 0;
    for (long i = 0; i < n; ++i) {
        int c = fgetc(fp);
        /* The second read lets an iteration that meets end of file still deliver a character;
           rewind also clears the end-of-file indicator. */
        if (c == EOF) {
            rewind(fp);
            c = fgetc(fp);
        }
        sum += (unsigned)c;
    }
    bench_sink += sum;
}

struct blocks {
    FILE *fp;
    size_t size;
};

static void write_blocks(void *ctx, long n) {
    struct blocks *b = (struct blocks *)ctx;
    /* Gives 65,536 blocks of 16 bytes or 256 of 4,096; the size must be non-zero and no larger
       than block. */
    long per_mib = MIB / (long)b->size;
    for (long i = 0; i < n; ++i) {
        if (i % per_mib == 0) fseek(b->fp, 0, SEEK_SET);
        fwrite(block, 1, b->size, b->fp);
    }
}

static void read_blocks(void *ctx, long n) {
    struct blocks *b = (struct blocks *)ctx;
    for (long i = 0; i < n; ++i) {
        /* Both sizes divide 1 MiB exactly, so the end shows as an empty read, not a partial block. */
        if (fread(block, 1, b->size, b->fp) != b->size) {
            rewind(b->fp);
            fread(block, 1, b->size, b->fp);
        }
        bench_sink += (unsigned char)block[0];
    }
}

static void get_lines(void *ctx, long n) {
    FILE *fp = (FILE *)ctx;
    char buf[128];
    for (long i = 0; i < n; ++i) {
        if (!fgets(buf, sizeof buf, fp)) {
            rewind(fp);
            fgets(buf, sizeof buf, fp);
        }
        bench_sink += (unsigned char)buf[0];
    }
}

static void put_lines(void *ctx, long n) {
    FILE *fp = (FILE *)ctx;
    /* Rounds down to 13,107 lines, or 1,048,560 characters. */
    long per_mib = MIB / LINE;
    for (long i = 0; i < n; ++i) {
        if (i % per_mib == 0) fseek(fp, 0, SEEK_SET);
        fputs(line, fp);
    }
}

static FILE *must_open(const char *name, const char *mode) {
    FILE *fp = fopen(name, mode);
    if (!fp) {
        bench_write("cannot open a benchmark file\n", 29);
        exit(1);
    }
    return fp;
}

int main(void) {
    /* 7 is odd, so the products run through every byte value, newline and Ctrl-Z among them; the
       binary modes below keep Windows from translating them or stopping there. */
    for (int i = 0; i < (int)sizeof block; ++i) block[i] = (char)(i * 7);
    for (int i = 0; i < LINE - 1; ++i) line[i] = (char)('a' + i % 26);
    /* Index 80 stays zero from static storage and ends the string for fputs. */
    line[LINE - 1] = '\n';

    FILE *fp = must_open(data_name, "wb");
    for (long i = 0; i < MIB / (long)sizeof block; ++i) fwrite(block, 1, sizeof block, fp);
    fclose(fp);
    fp = must_open(text_name, "w");
    for (long i = 0; i < MIB / LINE; ++i) fputs(line, fp);
    fclose(fp);

    fp = must_open(out_name, "wb");
    bench_run("fputc_1MiB", put_chars, fp);
    fclose(fp);

    fp = must_open(data_name, "rb");
    bench_run("fgetc_1MiB", get_chars, fp);
    fclose(fp);

    struct blocks b;
    static const size_t sizes[] = {16, 4096};
    static const char *const write_names[] = {"fwrite_16", "fwrite_4096"};
    static const char *const read_names[] = {"fread_16", "fread_4096"};
    for (int k = 0; k < 2; ++k) {
        b.size = sizes[k];
        b.fp = must_open(out_name, "wb");
        bench_run(write_names[k], write_blocks, &b);
        fclose(b.fp);
        b.fp = must_open(data_name, "rb");
        bench_run(read_names[k], read_blocks, &b);
        fclose(b.fp);
    }

    fp = must_open(text_name, "r");
    bench_run("fgets_80", get_lines, fp);
    fclose(fp);

    fp = must_open(out_name, "w");
    bench_run("fputs_80", put_lines, fp);
    fclose(fp);

    delete_file(data_name);
    delete_file(text_name);
    delete_file(out_name);
    return 0;
}
