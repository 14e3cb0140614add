/* Supplies an empty struct to the source that includes it. */
struct A {};
