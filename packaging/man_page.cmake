# cmake -DPROGRAM=exe -DNAME=text -DVERSION=x.y -DSECTIONS=file.roff [-DCOMMANDS="a;b"]
#       -DOUTPUT=page.1.gz -P man_page.cmake
# Makes a program's manual page from its own --help, so that the page never drifts from the
# program: the usage lines become the synopsis, the rest the description, each of COMMANDS gets
# its `PROGRAM COMMAND --help` as a section of its own (a COMMANDS entry may be two words,
# "params load"), and SECTIONS adds the hand-written ones
# (environment, examples, see also). Help texts are set verbatim, as the terminal shows them.
cmake_minimum_required(VERSION 3.22)

get_filename_component(program "${PROGRAM}" NAME)

function(help_of out)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} --help
    OUTPUT_VARIABLE help RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} ${ARGN} --help failed: ${result}")
  endif()
  set(${out} "${help}" PARENT_SCOPE)
endfunction()

# Text set as it stands: a backslash is written \e, a minus \- (not a hyphen, so that options
# can be copied), and a line may not start with a dot or an apostrophe.
function(verbatim out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

# Splits a help text into its usage lines ("usage: prog ..." and the lines that continue it)
# and the rest.
function(split_usage help usage_out rest_out)
  string(REGEX MATCH "^usage: [^\n]*\n([ \t]+${program}[^\n]*\n)*" usage "${help}")
  string(LENGTH "${usage}" length)
  string(SUBSTRING "${help}" ${length} -1 rest)
  string(REGEX REPLACE "^usage: " "" usage "${usage}")
  string(REGEX REPLACE "\n[ \t]+" "\n" usage "${usage}")
  set(${usage_out} "${usage}" PARENT_SCOPE)
  set(${rest_out} "${rest}" PARENT_SCOPE)
endfunction()

string(TOUPPER "${program}" title)
string(REPLACE "-" "\\-" name_line "${program} - ${NAME}")
help_of(help)
split_usage("${help}" usage description)
verbatim(usage "${usage}")
verbatim(description "${description}")
set(page ".TH ${title} 1 \"\" \"${program} ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n${name_line}\n.SH SYNOPSIS\n${usage}.SH DESCRIPTION\n${description}")
if(COMMANDS)
  string(APPEND page ".SH COMMANDS\n")
  foreach(command IN LISTS COMMANDS)
    # A command of a command ("params load") is one entry of the list.
    separate_arguments(words UNIX_COMMAND "${command}")
    help_of(help ${words})
    verbatim(help "${help}")
    string(APPEND page ".SS ${program} ${command}\n${help}")
  endforeach()
endif()
file(READ "${SECTIONS}" sections)
string(APPEND page "${sections}")

string(REGEX REPLACE "\\.gz$" "" plain "${OUTPUT}")
file(WRITE "${plain}" "${page}")
# -n leaves out the file name and time, as Debian wants of a compressed page.
execute_process(COMMAND gzip -9nf "${plain}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip ${plain} failed: ${result}")
endif()
