// The authoring tools' command line (the `author` executable, docs/authoring.md):
//
//     author [--content DIR] [--data-dir DIR] SCENE TYPE.METHOD [--on ID] [FIELD=VALUE ...]
//
// loads the scene file without bringing any component to life, runs the operation on the
// component of TYPE of the object with that id (or on a new one, removed before writing), after
// setting its fields (values in the scene-file form, "#id" for objects; a bare word is a text),
// and writes the scene back atomically.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct ED_Autoria {
    // Exit codes: 0 done, 1 the scene could not be written, 2 usage, 3 a bad scene, object,
    // field or operation (the message names the file and the place).
    static int Ejecutar(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
