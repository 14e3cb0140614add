
fnatlas_generated_source_dir := $(dir $(lastword $(MAKEFILE_LIST)))
MAKEFILE_LIST := $(filter-out $(lastword $(MAKEFILE_LIST)), $(MAKEFILE_LIST))

FNATLAS_GENERATED_HDR += microservice_impl.hpp
FNATLAS_GENERATED_SRC += microservice_impl.cpp

FNATLAS_GENERATED_HDR := $(addprefix $(fnatlas_generated_source_dir),$(FNATLAS_GENERATED_HDR))
FNATLAS_GENERATED_SRC := $(addprefix $(fnatlas_generated_source_dir),$(FNATLAS_GENERATED_SRC))

define print_fnatlas_generated_src_newline


endef

.PHONY : print_fnatlas_generated_src

#Helper target for VERBOSE builds
print_fnatlas_generated_src:
	@echo 'fnatlas generated sources:'
	$(foreach f,$(sort $(FNATLAS_GENERATED_SRC) $(FNATLAS_GENERATED_HDR))\
	,@echo '$(f)'$(print_fnatlas_generated_src_newline))
