// Minimal declarations of the product types the demo builtins use.
#pragma once

class kqArray;
