# The fuzz targets: fuzz_<name>.cpp with its seeds in seeds/<name>/ and its dictionary
# <name>.dict, and the library that holds the reader it feeds.
set(LINDORA_FUZZ_TARGETS form_reader registry_reader ini_reader input_script bar_form)
set(LINDORA_FUZZ_LIBS_form_reader lindora_base)
set(LINDORA_FUZZ_LIBS_registry_reader lindora_store)
set(LINDORA_FUZZ_LIBS_ini_reader lindora_store)
set(LINDORA_FUZZ_LIBS_input_script lindora_platform)
# A whole form with a bar manager, shown and given input: every layer it runs is instrumented.
set(LINDORA_FUZZ_LIBS_bar_form lindora_bars_controls lindora_bars_docks lindora_bars_painters lindora_bars_items
    lindora_bars_model lindora_platform lindora_ui lindora_gfx lindora_base)
