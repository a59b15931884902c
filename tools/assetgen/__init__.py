"""The pictures of Vastrelo, drawn from primitives: one module per family of
pictures, with the shared drawing tools in canvas and the file formats in
writers."""
