# The RTF library's sources, relative to rtf/; shared with the fuzzing build.
set(RTF_SOURCES
    byte_text_decoder.cpp
    code_page.cpp
    code_page_decoder.cpp
    colour_table.cpp
    control_words.cpp
    font_table.cpp
    icu_conversion.cpp
    rtf_document.cpp
    rtf_lexer.cpp
    rtf_reader.cpp
    rtf_writer.cpp
    run_builder.cpp
)
