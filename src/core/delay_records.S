// The bounds of the delay-import directory: the delay-load import
// libraries put each DLL's record in .rdata$brt_delay_records_1_<dll>, and
// the linker sorts the grouped sections by name, so the records lie
// between these two labels, and the all-zero record after the last one
// ends the directory. tools/pe_delay_directory.py writes the directory
// entry of the image from the two labels.
        .section .rdata$brt_delay_records_0,"dr"
        .p2align 2
        .globl ___brt_delay_import_begin
___brt_delay_import_begin:

        .section .rdata$brt_delay_records_2,"dr"
        .p2align 2
        .globl ___brt_delay_import_end
___brt_delay_import_end:
        .fill 32, 1, 0
