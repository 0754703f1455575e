#pragma once

// The two languages the editor is for; the language of the document decides the highlighter,
// the runtime, the file dialogs' filter and how words are completed and inserted.

namespace orv {

enum class TLanguageMode { Orvanta, Lumira };

}  // namespace orv
